// One item of a day: what it is and when, and the per-day actions.
import { useState } from 'react';
import { Text, View } from 'react-native';
import { altDate, dayKey, fullDate, weekdayName } from '../../dates';
import { byId } from '../../organizer/common';
import { openTaskWhen } from '../../reminders/taskEditors';
import { dueLabel } from '../../reminders/times';
import { Btn, INK, LINE, MUTED } from '../../reminders/ui/parts';
import { TextInput } from '../../reminders/ui/rn';
import { SheetFrame } from '../../reminders/ui/SheetFrame';
import { useStore } from '../../store/store';
import { INBOX_ID } from '../../store/initial';
import { trashEvent, trashList, trashTasks } from '../../trash';
import { nav } from '../../wide/nav';
import { openShareDialog } from '../../shares/ui/ShareDialogHost';
import { type CellItem, deleteDay, openTimesOn, skipDay, skippedTimesOn, unskipDay } from '../dayItems';
import { eventDue, hasEventAlert, isEventSkipped, skipEvent, unskipEvent, updateEvent, type CalendarEvent } from '../events';
import { useEventReminder } from '../eventReminder';

const NOTICE_MS = 2200;

export function ItemSheet({ item, day, alt, onClose }: { item: CellItem; day: Date; alt: string; onClose: () => void }) {
  const { state, t, lang, update, notify, categoryName } = useStore();
  const editEventAlert = useEventReminder();
  const [confirm, setConfirm] = useState<'choice' | 'trash' | null>(null);
  const [editing, setEditing] = useState<string | null>(null);
  const k = dayKey(day);
  const task = item.task ? byId(state.tasks, item.task.id) : undefined;
  const event = item.event ? (state.journal.find((j) => j.id === item.event!.id) as CalendarEvent | undefined) : undefined;
  if (!task && !event) return null;
  const list = task ? byId(state.categories, task.categoryId) : undefined;
  const skipped = event ? isEventSkipped(event) : task ? skippedTimesOn(task, k).length > 0 : false;
  const open = task ? openTimesOn(state, task, k) : [];
  const repeating = !!task?.repeat;
  const kindKey = item.kind === 'rule' ? 'calendar.kind.rule' : item.kind === 'list' ? 'calendar.kind.list' : item.kind === 'event' ? 'calendar.kind.event' : 'calendar.kind.task';
  const when = `${weekdayName(day, lang)} ${fullDate(day, lang)}${item.time ? ' ' + item.time : ''}`;

  const skip = () => {
    if (event) update((s) => skipEvent(s, event.id));
    else if (task) update((s) => skipDay(s, task.id, k));
    notify(t('calendar.skippedNotice'), 'checkmark', NOTICE_MS);
    onClose();
  };
  const unskip = () => {
    if (event) update((s) => unskipEvent(s, event.id));
    else if (task) {
      const r = unskipDay(state, task.id, k);
      if (!r.ok) {
        notify(t('calendar.unskipRefused'), 'close', NOTICE_MS);
        return;
      }
      update(() => r.state);
    }
    onClose();
  };
  const toTrash = () => {
    if (event) update((s) => trashEvent(s, event.id));
    else if (task && item.kind === 'list' && list) update((s) => trashList(s, list.id, categoryName(list)));
    else if (task) update((s) => trashTasks(s, [task.id], item.label));
    onClose();
  };
  const onlyThisTime = () => {
    if (task) update((s) => deleteDay(s, task.id, k));
    notify(t('calendar.removedNotice'), 'checkmark', NOTICE_MS);
    onClose();
  };
  const canDelete = !(item.kind === 'list' && list && (list.id === INBOX_ID || list.isInbox || list.type));

  return (
    <SheetFrame title={t(kindKey)} subtitle={when} closeLabel={t('calendar.close')} onClose={onClose}>
      {alt ? <Text style={{ fontSize: 13, color: MUTED }}>{altDate(day, alt)}</Text> : null}
      {skipped ? <Text style={{ fontSize: 14, fontWeight: '700', color: '#B45309', paddingVertical: 4 }}>{t('calendar.skipped')}</Text> : null}
      {list ? <Text style={{ fontSize: 14, color: MUTED, paddingVertical: 2 }}>{categoryName(list)}</Text> : null}
      {event && hasEventAlert(event) ? <Text style={{ fontSize: 14, color: MUTED }}>{t('calendar.eventReminder', { when: dueLabel(eventDue(event)) })}</Text> : null}
      {editing !== null ? (
        <TextInput aria-label={t('calendar.editText')} title={t('calendar.editText')} value={editing} onChangeText={setEditing} multiline style={{ minHeight: 70, borderWidth: 1, borderColor: LINE, borderRadius: 10, padding: 10, fontSize: 16, color: INK, marginTop: 8 }} />
      ) : (
        <Text style={{ fontSize: 16, color: INK, paddingVertical: 10 }}>{event ? event.text : task?.text}</Text>
      )}
      {confirm ? (
        <View style={{ gap: 8, paddingTop: 8 }}>
          {confirm === 'choice' ? (
            <>
              <Btn label={t('calendar.onlyThisTime')} onPress={onlyThisTime} />
              <Btn label={t('calendar.wholeList')} kind="danger" onPress={() => setConfirm('trash')} />
            </>
          ) : (
            <>
              <Text style={{ fontSize: 15, color: INK }}>{t('calendar.confirmDelete')}</Text>
              <Btn label={t('calendar.moveToTrash')} kind="danger" onPress={toTrash} />
            </>
          )}
          <Btn label={t('calendar.cancel')} kind="quiet" onPress={() => setConfirm(null)} />
        </View>
      ) : (
        <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8, paddingTop: 8 }}>
          {task ? (
            <Btn
              label={t('calendar.edit')}
              onPress={() => {
                onClose();
                openTaskWhen(task.id, { delayMs: 0 });
              }}
            />
          ) : null}
          {event && editing === null ? <Btn label={t('calendar.editText')} onPress={() => setEditing(event.text ?? '')} /> : null}
          {event && editing !== null ? (
            <Btn
              label={t('calendar.saveText')}
              kind="primary"
              disabled={!editing.trim()}
              onPress={() => {
                update((s) => updateEvent(s, event.id, editing));
                setEditing(null);
              }}
            />
          ) : null}
          {event ? (
            <Btn
              label={t('calendar.eventAlert')}
              onPress={() => {
                onClose();
                editEventAlert(event);
              }}
            />
          ) : null}
          {list && list.id !== INBOX_ID ? (
            <Btn
              label={t('calendar.openList')}
              onPress={() => {
                onClose();
                nav.push('/category/' + encodeURIComponent(list.id));
              }}
            />
          ) : null}
          {item.kind === 'list' && list && list.id !== INBOX_ID && !list.isInbox ? (
            <Btn
              label={t('share.shareRow')}
              onPress={() => {
                onClose();
                openShareDialog('list', list.id);
              }}
            />
          ) : null}
          {skipped ? <Btn label={t('calendar.unskip')} onPress={unskip} /> : event || open.length ? <Btn label={t('calendar.skip')} onPress={skip} /> : null}
          {canDelete ? <Btn label={t('calendar.delete')} kind="danger" onPress={() => setConfirm(repeating && open.length ? 'choice' : 'trash')} /> : null}
        </View>
      )}
    </SheetFrame>
  );
}
