// One smart card: its details, its notes (for client, lead and supplier cards) and its tasks.
import { ListSections } from '../lists/listSlots';
import { useEffect, useMemo, useState } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { trashEvent } from '../../../trash';
import { byId, newId } from '../../common';
import { viewOnlyListIds } from '../../install';
import { isSingleCard } from '../../listTypes';
import { touchList } from '../../lists';
import { cardTypeOf, renameCardChecked, SMART_CARD_ICONS, touchFolder } from '../../smartCards';
import { countWords, formatDate, openTasks } from '../../tasks';
import { joinInfo } from '../lists/ListScreen';
import { ScreenFrame } from '../../../kit/frame/ScreenFrame';
import { NameDialog } from '../../../kit/NameDialog';
import { Btn, TextBtn } from '../plain';
import { TextInput } from '../rn';
import { shadeMain } from '../shade';
import { TaskList } from '../tasks/TaskList';
import { CardDetailsEditor } from './CardDetailsEditor';
import { addDoc, CRM_TYPES, docsOf, DOC_MAX_WORDS } from '../../journal';
import { openNoteReminder, pickNoteDue, setNoteDue } from '../../../reminders/ui/noteReminder';
import { dueLabel } from '../../../reminders/times';
import type { DueStamp } from '../../../reminders/stamps';
import type { WhenSaved } from '../../../reminders/editorRequests';


function Records({ cardId, readOnly }: { cardId: string; readOnly?: boolean }) {
  const { t, state, update, lang, notify } = useStore();
  const [text, setText] = useState('');
  const [due, setPendingDue] = useState<{ due: DueStamp; saved: WhenSaved } | null>(null);
  const notes = useMemo(() => [...docsOf(state, cardId)].sort((a, b) => String(b.createdAt).localeCompare(String(a.createdAt))), [state, cardId]);
  const add = () => {
    const v = text.trim();
    if (!v) return;
    const id = newId();
    const pending = due;
    update((s) => {
      const added = addDoc(s, id, cardId, v);
      return pending ? setNoteDue(added, id, pending.due, pending.saved) : added;
    });
    setText('');
    setPendingDue(null);
  };
  return (
    <View style={{ gap: 8 }}>
      {!readOnly ? (
        <View style={{ backgroundColor: INK.card, borderRadius: 14, borderWidth: 1, borderColor: '#E3E3E3', padding: 10, gap: 6 }}>
          <TextInput
            aria-label={t('x101c.placeholder')}
            placeholder={t('x101c.placeholder')}
            multiline
            value={text}
            onChangeText={(v: string) => {
              if (countWords(v) <= DOC_MAX_WORDS) setText(v);
            }}
            onKeyPress={(e) => {
              if (e.nativeEvent.key === 'Enter' && e.nativeEvent.shiftKey) {
                e.preventDefault?.();
                add();
              }
            }}
            style={{ minHeight: 56, fontSize: 15, padding: 6 } as never}
          />
          <View style={{ flexDirection: 'row', justifyContent: 'flex-end', gap: 8 }}>
            <TextBtn
              label={due ? t('x101c.reminderAt', { when: dueLabel(due.due) }) : t('x101c.reminder')}
              onPress={() => pickNoteDue(text.trim().split('\n')[0] || t('x101c.crm'), (d, saved) => setPendingDue({ due: d, saved }))}
            />
            <TextBtn label={t('task.cancel')} disabled={!text} onPress={() => (setText(''), setPendingDue(null))} />
            <TextBtn label={t('x101c.add')} tone="primary" disabled={!text.trim()} onPress={add} />
          </View>
        </View>
      ) : null}
      {notes.map((n) => (
        <View key={n.id} style={{ backgroundColor: INK.card, borderRadius: 12, borderWidth: 1, borderColor: '#ECECEC', padding: 10, gap: 4 }}>
          <Text style={{ fontSize: 15, color: INK.primary }}>{String(n.text ?? '')}</Text>
          {n.due && !n.alertsOff ? <Text style={{ fontSize: 12, color: INK.primary }}>{t('x101c.reminderAt', { when: dueLabel(n.due) })}</Text> : null}
          <View style={{ flexDirection: 'row', justifyContent: 'space-between' }}>
            <Text style={{ fontSize: 12, color: INK.placeholder }}>{[n.byName as string | undefined, formatDate(String(n.createdAt), lang)].filter(Boolean).join(' · ')}</Text>
            {!readOnly ? (
              <Btn label={t('x101c.reminderOf', { name: String(n.text ?? '').split('\n')[0] })} onPress={() => openNoteReminder(state, update, n.id)} style={{ backgroundColor: '#F2F2F2', borderRadius: 10, paddingVertical: 8, paddingHorizontal: 14 }}>
                <Text style={{ color: INK.primary, fontSize: 15, fontWeight: '600' }}>{t('x101c.reminder')}</Text>
              </Btn>
            ) : null}
            {!readOnly ? <TextBtn label={t('x101c.delete')} tone="danger" onPress={() => (update((s) => trashEvent(s, n.id)), notify(t('trash.moved')))} /> : null}
          </View>
        </View>
      ))}
    </View>
  );
}

export function SmartCardScreen({ id, highlightId, crm }: { id: string; highlightId?: string; crm?: boolean }) {
  const { t, state, update, folderName, categoryName, categoryColor, folderNameTaken } = useStore();
  const card = byId(state.folders, id);
  const list = card ? byId(state.categories, card.categoryId) : undefined;
  const type = card ? cardTypeOf(state, card) : 'clients';
  const isCrm = !!card?.client && CRM_TYPES.includes(type);
  const [records, setRecords] = useState(!!crm && isCrm);
  const [details, setDetails] = useState(false);
  const [renaming, setRenaming] = useState(false);
  useEffect(() => {
    if (!card || !list) return;
    update((s) => (isSingleCard(list) ? touchList(s, list.id) : touchFolder(s, id)), { system: true, undo: false });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [id, !!card]);
  if (!card || !list) return <Text style={{ padding: 24, fontSize: 16 }}>{t('category.notFound')}</Text>;
  const name = folderName(card);
  const readOnly = viewOnlyListIds(state).has(list.id);
  const open = openTasks(state, list.id, id);
  const info = joinInfo(t('screenInfo.card_' + type) !== 'screenInfo.card_' + type ? t('screenInfo.card_' + type) : t('screenInfo.card'), !open.length ? t('category.empty') : null);
  const head = (
    <View style={{ gap: 8 }}>
      {card.client ? (
        details ? (
          <CardDetailsEditor folder={card} cardType={type} onClose={() => setDetails(false)} />
        ) : (
          <Btn label={t('client.show')} onPress={() => setDetails(true)} style={{ alignSelf: 'flex-start', backgroundColor: '#F2F2F2', borderRadius: 10, paddingVertical: 8, paddingHorizontal: 12 }}>
            <Text style={{ fontSize: 15 }}>{`${t('listTypes.' + type + '.cardTitle')} · ${t('client.show')}`}</Text>
          </Btn>
        )
      ) : null}
      <ListSections listId={list.id} folderId={id} />
      {isCrm ? <Text style={{ fontSize: 16, fontWeight: '700', color: INK.primary }}>{t(`x101c.${records ? 'docsHead' : 'tasksHead'}_${type}`)}</Text> : null}
      {records ? <Records cardId={id} readOnly={readOnly} /> : null}
    </View>
  );
  return (
    <ScreenFrame
      title={name}
      subtitle={isSingleCard(list) ? t('defaultCategories.' + list.defaultKey) : categoryName(list)}
      icon={SMART_CARD_ICONS[type] ?? 'person-add'}
      info={info}
      back
      undo
      scrollEnabled={false}
      onTitlePress={readOnly ? undefined : () => setRenaming(true)}
      right={isCrm ? <TextBtn label={t('x101c.switchView')} onPress={() => setRecords((x) => !x)} /> : undefined}
    >
      {records ? (
        <View style={{ flex: 1, padding: 12 }}>{head}</View>
      ) : (
        <TaskList key={id} categoryId={list.id} folderId={id} header={head} highlightId={highlightId} readOnly={readOnly} placeholder={type === 'patients' ? t('journal.taskPlaceholder') : undefined} />
      )}
      {renaming ? (
        <NameDialog
          visible
          title={t('contacts.renameTitle')}
          placeholder={t('menu.namePlaceholder')}
          initial={name}
          maxLength={200}
          confirmLabel={t('menu.save')}
          onClose={() => setRenaming(false)}
          taken={(v) => v !== name && folderNameTaken(v, id)}
          onConfirm={(v) => update((s) => renameCardChecked(s, id, v, name))}
        />
      ) : null}
    </ScreenFrame>
  );
}
