// One list on screen, drawn by its type: tasks with the writing bar, contact
// cards with general tasks, or finance cards.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import { undoStack, useUndo } from '../../../store/undo';
import { INK } from '../../../theme/palette';
import { PaneRedirect } from '../../../wide/menu';
import { nav } from '../../../wide/nav';
import { byId } from '../../common';
import { viewOnlyListIds } from '../../install';
import { lastUsed, listIconName, touchList } from '../../lists';
import { hasGeneralTasks, isContactList, isFinanceList, isPurchaseList, isSingleCard } from '../../listTypes';
import { financeCards } from '../../finance';
import { singleFolder } from '../../smartCards';
import { openTasks, formatDate } from '../../tasks';
import { ContactsSection } from '../cards/ContactsSection';
import { FinanceStrip } from '../finance/FinanceStrip';
import { Btn, Glyph } from '../plain';
import { shadeMain } from '../shade';
import { TaskList } from '../tasks/TaskList';
import { ListMenu } from './ListMenu';

export function joinInfo(...texts: Array<string | null | undefined | false>): string {
  return texts.filter((x): x is string => !!x && !!x.trim()).join('\n\n');
}

/** The header of an organizer screen until the shared frame draws it. */
export function ScreenHead({ title, badge, icon, color, onOptions, info, extra }: { title: string; badge?: string; icon: string; color: string; onOptions?: () => void; info?: string; extra?: ReactNode }) {
  const { t, update } = useStore();
  const undo = useUndo((fn, o) => update(fn, o), undoStack);
  const [showInfo, setShowInfo] = useState(false);
  return (
    <View style={{ gap: 6 }}>
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 10 }}>
        {nav.canGoBack() ? (
          <Btn label={t('header.back')} onPress={() => nav.back()} style={{ width: 34, height: 34 }}>
            <Text style={{ fontSize: 20, color: INK.primary }}>{'\u2039'}</Text>
          </Btn>
        ) : null}
        <Btn label={t('undo.label')} disabled={!undo.count} onPress={undo.onPress} style={{ width: 34, height: 34, borderRadius: 17, backgroundColor: '#16213F' }}>
          <Text style={{ color: '#FFFFFF', fontSize: 18 }}>{'\u21BA'}</Text>
        </Btn>
        <View style={{ width: 38, height: 38, borderRadius: 10, backgroundColor: color, alignItems: 'center', justifyContent: 'center' }}>
          <Glyph name={icon} color="#FFFFFF" size={20} />
        </View>
        <View style={{ flex: 1 }}>
          <Text role="heading" aria-level={1} numberOfLines={1} style={{ fontSize: 22, fontWeight: '700', color: INK.primary, textAlign: 'left' }}>
            {title}
          </Text>
          {badge ? <Text style={{ fontSize: 13, color: INK.placeholder, textAlign: 'left' }}>{badge}</Text> : null}
        </View>
        {extra}
        {info ? (
          <Btn label={t('header.info')} onPress={() => setShowInfo((x) => !x)} style={{ width: 34, height: 34 }}>
            <Glyph name="information-circle-outline" size={22} />
          </Btn>
        ) : null}
        {onOptions ? (
          <Btn label={t('menu.options')} onPress={onOptions} style={{ width: 34, height: 34 }}>
            <Glyph name="ellipsis-vertical" size={22} />
          </Btn>
        ) : null}
      </View>
      {showInfo && info ? <Text style={{ fontSize: 14, color: '#444444', backgroundColor: '#F7F7F7', borderRadius: 10, padding: 10, textAlign: 'left' }}>{info}</Text> : null}
    </View>
  );
}

export function ListScreen({ id, highlightId }: { id: string; highlightId?: string }) {
  const { t, state, update, listTitle, categoryColor, lang } = useStore();
  const list = byId(state.categories, id);
  const [menu, setMenu] = useState(false);
  // The last use before this visit, shown in the information.
  const before = useRef<string | null>(null);
  useEffect(() => {
    if (!list) return;
    before.current = lastUsed(state, id) || null;
    update((s) => touchList(s, id), { system: true, undo: false });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [id, !!list]);

  if (!list) return <Text style={{ padding: 24, fontSize: 16, color: INK.primary }}>{t('category.notFound')}</Text>;
  if (isSingleCard(list)) {
    const card = singleFolder(state, id);
    if (card) return <PaneRedirect href={'/folder/' + card.id} />;
  }
  const inbox = !!list.isInbox;
  const open = openTasks(state, id);
  const readOnly = viewOnlyListIds(state).has(id);
  const fcards = financeCards(list);
  const info = joinInfo(
    inbox ? t('settings.inboxInfo') : t('listTypes.' + (list.defaultKey ?? '') + '.desc') !== 'listTypes.' + (list.defaultKey ?? '') + '.desc' && list.defaultKey ? t('listTypes.' + list.defaultKey + '.desc') : t('screenInfo.list'),
    before.current ? t('x103b.lastUsed', { date: formatDate(before.current, lang) }) : null,
    isFinanceList(list) && !fcards.length ? t('finance.noCards') : null,
    !open.length ? t('category.empty') : null,
  );
  const head = (
    <ScreenHead
      title={inbox ? t('header.instantMemo') : listTitle(list)}
      badge={t('header.list', { count: open.length })}
      icon={listIconName(list)}
      color={shadeMain(categoryColor(list))}
      onOptions={() => setMenu(true)}
      info={info}
    />
  );
  let top: ReactNode = head;
  let tasksShown = true;
  if (isContactList(list) || isPurchaseList(list)) {
    top = (
      <>
        {head}
        <ContactsSection category={list} />
      </>
    );
    tasksShown = hasGeneralTasks(list) || isPurchaseList(list);
  } else if (fcards.length || isFinanceList(list)) {
    top = (
      <>
        {head}
        <FinanceStrip category={list} />
      </>
    );
  }
  return (
    <View style={{ flex: 1, backgroundColor: '#FAFAF7' }}>
      <TaskList key={id} categoryId={id} header={top} highlightId={highlightId} inbox={inbox} readOnly={readOnly} recurring={!!list.recurring} noBar={!tasksShown} />
      {menu ? <ListMenu category={list} onClose={() => setMenu(false)} onDeleted={() => nav.back()} /> : null}
    </View>
  );
}
