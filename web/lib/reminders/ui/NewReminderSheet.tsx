// A new reminder from the reminders screen and the calendar: what, which list,
// and when (the reminder editor opens by itself).
import { useEffect, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { visibleCategories } from '../../organizer/lists';
import { addRecurringTask, addTaskWithDue, countWords } from '../../organizer/tasks';
import { INBOX_ID } from '../../store/initial';
import { useStore } from '../../store/store';
import type { AppSettings } from '../../store/types';
import { closeRepeat, closeWhen, openRepeat, openWhen, useRepeatRequest, useWhenRequest, type WhenSaved } from '../editorRequests';
import { rulesText } from '../repeat';
import { nextWholeHour } from '../routine';
import { type DueStamp, makeDue } from '../stamps';
import { dueLabel } from '../times';
import { playDoneDing } from './doneDing';
import { ACCENT, Btn, CheckRow, INK, LINE, MUTED, SectionTitle } from './parts';
import { TextInput } from './rn';
import { SheetFrame } from './SheetFrame';

export const EDITOR_DELAY_MS = 450;
export const MAX_NEW_WORDS = 300;
export const ADDED_NOTICE_MS = 2200;

/** Where the editor starts for a day: 09:00 (or the given hour), else the next whole hour of that day when it has passed. */
export function dayStartDue(day: string, hour: number | undefined, now: Date): DueStamp {
  const [y, m, d] = day.split('-').map(Number);
  const at = new Date(y, m - 1, d, hour ?? 9, 0, 0, 0);
  if (at.getTime() > now.getTime()) return makeDue(at);
  const next = nextWholeHour(now);
  return makeDue(next.getDate() === d && next.getMonth() === m - 1 ? next : at);
}

export function NewReminderSheet({
  kind,
  onClose,
  day,
  hour,
  recurring = false,
  subtitle,
}: {
  kind: 'task';
  onClose: () => void;
  /** A day of the calendar the reminder is added on. */
  day?: string;
  hour?: number;
  /** Ask for a repetition rather than one time. */
  recurring?: boolean;
  subtitle?: string;
}) {
  const { state, fullState, t, lang, update, categoryName, store, updateSettings } = useStore();
  const lists = visibleCategories(state).filter((l) => !l.recurring);
  const ordered = [...lists.filter((l) => l.id === INBOX_ID), ...lists.filter((l) => l.id !== INBOX_ID)];
  const last = fullState.settings.calendarLastList;
  const [listId, setListId] = useState(() => (typeof last === 'string' && ordered.some((l) => l.id === last) ? last : INBOX_ID));
  const [text, setText] = useState('');
  const [title, setTitle] = useState('');
  const [when, setWhen] = useState<{ due: DueStamp; saved: WhenSaved } | null>(null);
  const tooLong = countWords(text) > MAX_NEW_WORDS;
  // While an editor is open over it the sheet steps aside, keeping what was typed.
  const whenOpen = useWhenRequest();
  const repeatOpen = useRepeatRequest();
  const editing = !!whenOpen || !!repeatOpen;

  const askTime = (delay = 0) => {
    if (recurring)
      openRepeat(
        {
          title: text.trim() || undefined,
          onSave: (p) => setWhen({ due: '', saved: { keys: [], custom: [], repeat: day && (!p.start || p.start < day) ? { ...p, start: day } : p } }),
        },
        delay,
      );
    else
      openWhen(
        {
          title: text.trim() || undefined,
          due: when?.due || (day ? dayStartDue(day, hour, new Date()) : makeDue(nextWholeHour(new Date()))),
          keys: when?.saved.keys,
          custom: when?.saved.custom,
          onSave: (due, saved) => setWhen({ due, saved }),
        },
        delay,
      );
  };
  useEffect(() => {
    askTime(EDITOR_DELAY_MS);
    return () => {
      closeWhen();
      closeRepeat();
    };
    // The editor opens once, with the sheet.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const ready = !!text.trim() && !tooLong && !!when;
  const save = () => {
    if (!ready) return;
    const body = text.trim();
    let placed = '';
    if (when) {
      const ok = update((s) =>
        when.saved.repeat
          ? addRecurringTask(s, listId, body, when.saved.repeat, title || null)
          : addTaskWithDue(s, listId, body, when.due, { keys: when.saved.keys, custom: when.saved.custom }, null, null, title || null),
      );
      if (!ok) return;
      const l = state.categories.find((c) => c.id === listId);
      placed = l ? categoryName(l) : '';
      updateSettings({ calendarLastList: listId } as Partial<AppSettings>);
    }
    playDoneDing(store.getState().settings as Record<string, unknown>);
    store.notify(t('remind.addedTo', { list: placed }), 'checkmark', ADDED_NOTICE_MS);
    onClose();
  };

  const whenText = when ? (when.saved.repeat ? rulesText(when.saved.repeat.rules, t as never, lang) : dueLabel(when.due)) : '';
  if (editing) return null;
  return (
    <SheetFrame
      title={recurring ? t('calendar.addRecurring') : t('remind.newTitle')}
      subtitle={subtitle}
      closeLabel={t('remind.closeNotice')}
      onClose={onClose}
      footer={
        <>
          <Btn label={t('remind.cancel')} onPress={onClose} />
          <Btn label={t('remind.save')} kind="primary" disabled={!ready} onPress={save} />
        </>
      }
    >
      <TextInput
        aria-label={t('remind.whatText')}
        placeholder={t('remind.whatText')}
        title={t('remind.whatText')}
        value={text}
        onChangeText={setText}
        multiline
        style={{ minHeight: 70, borderWidth: 1, borderColor: tooLong ? '#D14343' : LINE, borderRadius: 10, padding: 10, fontSize: 16, color: INK, marginTop: 8 }}
      />
      {tooLong ? <Text style={{ color: '#D14343', fontSize: 13, marginTop: 4 }}>{t('orgLimits.tooManyWords', { max: MAX_NEW_WORDS })}</Text> : null}
      {kind === 'task' ? (
        <TextInput
          aria-label={t('remind.titleField')}
          placeholder={t('remind.titleField')}
          title={t('remind.titleField')}
          value={title}
          onChangeText={setTitle}
          style={{ borderWidth: 1, borderColor: LINE, borderRadius: 10, padding: 10, fontSize: 15, color: INK, marginTop: 8 }}
        />
      ) : null}
      <Pressable
        onPress={() => askTime(0)}
        accessibilityRole="button"
        aria-label={t('remind.chooseWhen')}
        title={t('remind.chooseWhen')}
        style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 12, gap: 8, borderBottomWidth: 1, borderBottomColor: LINE }}
      >
        <Text style={{ flex: 1, fontSize: 15, color: INK }}>{t('remind.chooseWhen')}</Text>
        <Text style={{ fontSize: 14, color: whenText ? ACCENT : MUTED, fontWeight: '600' }}>{whenText || '—'}</Text>
      </Pressable>
      {kind === 'task' ? (
        <View>
          <SectionTitle>{t('remind.whichList')}</SectionTitle>
          {ordered.map((l) => (
            <CheckRow key={l.id} label={categoryName(l)} on={l.id === listId} onPress={() => setListId(l.id)} />
          ))}
        </View>
      ) : null}
    </SheetFrame>
  );
}
