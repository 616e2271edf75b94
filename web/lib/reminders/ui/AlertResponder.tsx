// The reminder host, mounted over every screen while signed in: it keeps the
// desktop list current, pops up reminders that come due while the page is
// open, takes the answers, and draws whichever reminder editor is asked for.
import { useEffect, useMemo, useRef, useState } from 'react';
import { byId } from '../../organizer/common';
import { viewOnlyListIds } from '../../organizer/install';
import { answerAlertAny } from '../../organizer/tasks';
import { noteTaskDone } from '../../modals/review';
import { setOtherModalOpen } from '../../modals/registry';
import { useStore } from '../../store/store';
import { type FiredAlert, type ReminderAnswer, answerReminder, enableAlertsNow, firedKey, laterIn, laterLabel, popupQueue, popupSincePatch } from '../answers';
import { startDesktopAlerts } from '../desktopHost';
import { useRepeatRequest, useWhenRequest } from '../editorRequests';
import { nextText, type Translate } from '../repeat';
import { signedInUser } from '../../organizer/common';
import { playDoneDing } from './doneDing';
import { LATER_NOTICE_MS, LaterNotice } from './LaterNotice';
import { RepeatSheet } from './RepeatSheet';
import { ReminderPopup } from './ReminderPopup';
import { useNow } from './useNow';
import { WhenSheet } from './WhenSheet';

export const NEXT_ENTRY_MS = 350;
export const NEXT_NOTICE_MS = 2500;

// Each request gets a sheet of its own, so a new request never inherits the last one's edits.
const requestKeys = new WeakMap<object, number>();
let requestSeq = 0;
function keyOf(req: object): number {
  let k = requestKeys.get(req);
  if (k === undefined) requestKeys.set(req, (k = ++requestSeq));
  return k;
}

export function AlertResponder() {
  const { store, state, fullState, ready, t, lang, categoryName, updateSettings, update, notify } = useStore();
  const now = useNow(10_000);
  const settings = fullState.settings;

  useEffect(() => startDesktopAlerts(store), [store]);

  // Reminders count from the first time the host finds them switched on.
  useEffect(() => {
    if (!ready) return;
    const p = popupSincePatch(settings);
    if (p) updateSettings(p);
  }, [ready, settings, updateSettings]);

  const queue = useMemo(() => {
    if (!ready) return [];
    const locked = viewOnlyListIds(fullState);
    try {
      return popupQueue(state, now, (id) => locked.has(id), signedInUser()?.uid);
    } catch (e) {
      console.error(e);
      return [];
    }
  }, [ready, state, fullState, now]);

  useEffect(() => {
    setOtherModalOpen(queue.length > 0, 'alertPopup');
  }, [queue.length]);
  useEffect(() => () => setOtherModalOpen(false, 'alertPopup'), []);

  const [shownKey, setShownKey] = useState<string | null>(null);
  const shown = shownKey ? queue.find((f) => firedKey(f) === shownKey) ?? null : null;
  useEffect(() => {
    if (shown || !queue.length) {
      if (!shown && shownKey) setShownKey(null);
      return;
    }
    const id = setTimeout(() => setShownKey(firedKey(queue[0])), NEXT_ENTRY_MS);
    return () => clearTimeout(id);
  }, [shown, shownKey, queue]);

  const [later, setLater] = useState<string | null>(null);
  const laterTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const showLater = (text: string) => {
    if (laterTimer.current) clearTimeout(laterTimer.current);
    setLater(text);
    laterTimer.current = setTimeout(() => setLater(null), LATER_NOTICE_MS);
  };
  useEffect(() => () => void (laterTimer.current && clearTimeout(laterTimer.current)), []);

  const answer = (entry: FiredAlert, a: ReminderAnswer) => {
    const at = new Date();
    const id = entry.task.id;
    const before = store.getState();
    const after = answerReminder(before, id, a, entry.when, entry.at, at);
    if (a === 'done') {
      playDoneDing(before.settings as Record<string, unknown>);
      noteTaskDone(at.getTime());
    }
    store.update((s) => answerReminder(s, id, a, entry.when, entry.at, at), { undo: a === 'done' });
    setShownKey(null);
    if (a === 'later') {
      showLater(t('x109b.laterToast', { x: laterLabel(laterIn(before.settings.laterMinutes, at), t as never) }));
      return;
    }
    const was = byId(before.tasks, id);
    const now2 = byId(after.tasks, id);
    if (was?.repeat && now2 && !now2.done && now2.due && now2.due !== was.due) {
      notify(t('remind.nextNotice', { when: nextText(now2.due, t as Translate, lang, at) }), 'repeat', NEXT_NOTICE_MS);
    }
  };

  const close = (entry: FiredAlert) => {
    const at = new Date();
    update((s) => answerAlertAny(s, entry.task.id, entry.when, entry.at ?? entry.task.due ?? '', 'close', at), { undo: false });
    setShownKey(null);
  };

  const whenReq = useWhenRequest();
  const repeatReq = useRepeatRequest();
  // Opening any reminder editor switches reminders on.
  useEffect(() => {
    if (!whenReq && !repeatReq) return;
    enableAlertsNow(updateSettings, store.getState().settings);
  }, [whenReq, repeatReq, store, updateSettings]);

  const list = shown ? byId(state.categories, shown.task.categoryId) : undefined;
  return (
    <>
      {shown && !whenReq && !repeatReq ? (
        <ReminderPopup
          key={firedKey(shown)}
          entry={shown}
          more={queue.length - 1}
          listName={list ? categoryName(list) : undefined}
          now={now}
          onAnswer={(a) => answer(shown, a)}
          onClose={() => close(shown)}
        />
      ) : null}
      {whenReq ? <WhenSheet key={keyOf(whenReq)} req={whenReq} /> : null}
      {repeatReq ? <RepeatSheet key={keyOf(repeatReq)} req={repeatReq} /> : null}
      {later ? <LaterNotice text={later} closeLabel={t('remind.closeNotice')} onClose={() => setLater(null)} /> : null}
    </>
  );
}
