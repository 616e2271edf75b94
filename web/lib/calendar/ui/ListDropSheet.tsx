// A list dropped on a day: a reminder for the list on that day, or for a
// recurring list its repetition from that day.
import { Text } from 'react-native';
import { fullDate, weekdayName } from '../../dates';
import { byId } from '../../organizer/common';
import { listAnchorOf, setListRepeat } from '../../organizer/tasks';
import { openRepeat, openWhen } from '../../reminders/editorRequests';
import { canListOnDay, setListReminder } from '../../reminders/recurringLists';
import { parseDay } from '../../reminders/stamps';
import { Btn, MUTED } from '../../reminders/ui/parts';
import { dayStartDue, EDITOR_DELAY_MS } from '../../reminders/ui/NewReminderSheet';
import { SheetFrame } from '../../reminders/ui/SheetFrame';
import { useStore } from '../../store/store';

export function ListDropSheet({ listId, day, onClose }: { listId: string; day: string; onClose: () => void }) {
  const { state, t, lang, update, notify, categoryName, updateSettings } = useStore();
  const list = byId(state.categories, listId);
  if (!list || !canListOnDay(state, listId)) return null;
  const name = categoryName(list);
  const date = parseDay(day) ?? new Date();
  const anchor = listAnchorOf(state, listId);
  const hour = anchor?.due ? Number(anchor.due.slice(11, 13)) : undefined;
  const reminder = () => {
    onClose();
    if (!state.settings.taskAlerts) updateSettings({ taskAlerts: true } as never);
    openWhen(
      {
        title: name,
        due: dayStartDue(day, hour, new Date()),
        allowRoutine: false,
        onSave: (due, saved) => {
          if (update((s) => setListReminder(s, listId, name, due, { keys: saved.keys, custom: saved.custom }))) notify(t('calendar.listReminderSaved'), 'notifications', 2200);
        },
      },
      EDITOR_DELAY_MS,
    );
  };
  const recurring = () => {
    onClose();
    openRepeat(
      {
        title: name,
        list: true,
        onSave: (plan) => update((s) => setListRepeat(s, listId, name, { ...plan, start: !plan.start || plan.start < day ? day : plan.start })),
      },
      EDITOR_DELAY_MS,
    );
  };
  return (
    <SheetFrame title={t('calendar.dropTitle', { list: name, date: fullDate(date, lang) })} closeLabel={t('calendar.close')} onClose={onClose}>
      <Text style={{ fontSize: 13, color: MUTED, paddingBottom: 8 }}>{weekdayName(date, lang)}</Text>
      <Btn label={t('calendar.dropReminder')} disabled={!!list.recurring} onPress={reminder} />
      {list.recurring ? <Btn label={t('calendar.dropRecurring')} onPress={recurring} style={{ marginTop: 8 }} /> : null}
    </SheetFrame>
  );
}
