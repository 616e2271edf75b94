// One list on screen, drawn by its type: tasks with the writing bar, contact
// cards with general tasks, or finance cards.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Text, View } from 'react-native';
import { ScreenFrame } from '../../../kit/frame/ScreenFrame';
import { useStore } from '../../../store/store';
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
import { SmartCardsStrip } from '../cards/SmartCardsStrip';
import { FinanceStrip } from '../finance/FinanceStrip';
import { Btn, Glyph } from '../plain';
import { shadeMain } from '../shade';
import { TaskList } from '../tasks/TaskList';
import { InboxIntro } from './InboxIntro';
import { ListSections } from './listSlots';
import { ListMenu } from './ListMenu';
import { useInstantSwitch } from '../../../places/ui/InstantSwitch';
import { useWide } from '../../../wide/hooks';
import { acctCanAddTask } from '../../../acct/guard';

export function joinInfo(...texts: Array<string | null | undefined | false>): string {
  return texts.filter((x): x is string => !!x && !!x.trim()).join('\n\n');
}

/** The header's options button of an organizer screen. */
export function OptionsButton({ onPress }: { onPress: () => void }) {
  const { t } = useStore();
  return (
    <Btn label={t('menu.options')} onPress={onPress} style={{ width: 38, height: 38 }}>
      <Glyph name="ellipsis-vertical" size={24} color={INK.primary} />
    </Btn>
  );
}

export function ListScreen({ id, highlightId }: { id: string; highlightId?: string }) {
  const { t, state, update, listTitle, categoryColor, lang } = useStore();
  const list = byId(state.categories, id);
  const [menu, setMenu] = useState(false);
  const wide = useWide();
  const instantSwitch = useInstantSwitch('memo');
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
  const head = <ListSections listId={id} />;
  // Bookkeeping lists other than the notes take no tasks written by hand.
  const writable = acctCanAddTask(state, id);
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
  } else {
    top = (
      <>
        {head}
        <SmartCardsStrip category={list} />
        {fcards.length || isFinanceList(list) ? <FinanceStrip category={list} /> : null}
      </>
    );
  }
  return (
    <ScreenFrame
      title={inbox ? t('header.instantMemo') : listTitle(list)}
      subtitle={t('header.list', { count: open.length })}
      icon={listIconName(list)}
      titleColor={undefined}
      info={info}
      back
      undo
      scrollEnabled={false}
      right={
        inbox && wide ? (
          <View style={{ flexDirection: 'row', alignItems: 'center', gap: 2 }}>
            {instantSwitch}
            <OptionsButton onPress={() => setMenu(true)} />
          </View>
        ) : (
          <OptionsButton onPress={() => setMenu(true)} />
        )
      }
    >
      <TaskList key={id} categoryId={id} header={top} highlightId={highlightId} inbox={inbox} readOnly={readOnly} recurring={!!list.recurring} noBar={!tasksShown || !writable} />
      {menu ? <ListMenu category={list} onClose={() => setMenu(false)} onDeleted={() => nav.back()} /> : null}
      {inbox ? <InboxIntro /> : null}
    </ScreenFrame>
  );
}
