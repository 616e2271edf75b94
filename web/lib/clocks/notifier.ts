// The countdown-finished notice: a one-second check, a triple ding for a
// countdown that just ended, and a queue of notices closed one by one.
import * as C from './store';
import type { Countdown } from './model';

export const FINISH_CHECK_MS = 1000;
export const RECENT_MS = 5000;
export const DING_TIMES = [0, 1300, 2600] as const;

export interface CountdownNotifierDeps {
  /** Plays the chosen ding (when sounds are on; the caller decides). */
  playDing: () => void;
  /** Shows the first queued countdown, or nothing when the queue is empty. */
  show: (c: Countdown | null) => void;
  now?: () => number;
}

export interface CountdownNotifier {
  /** Closes the shown notice: marks it seen and shows the next. */
  close: () => void;
  queue: () => readonly Countdown[];
  stop: () => void;
}

export function startCountdownNotifier(deps: CountdownNotifierDeps): CountdownNotifier {
  const now = deps.now ?? Date.now;
  let queue: Countdown[] = [];
  let stopped = false;
  let timer: ReturnType<typeof setInterval> | null = null;
  const dings: ReturnType<typeof setTimeout>[] = [];

  const enqueue = (list: Countdown[]) => {
    const had = queue[0]?.id;
    for (const c of list) if (!queue.some((q) => q.id === c.id)) queue.push(c);
    if (queue[0] && queue[0].id !== had) deps.show(queue[0]);
  };

  const check = () => {
    if (stopped) return;
    const t = now();
    const finished = C.markFinished(t);
    if (!finished.length) return;
    if (finished.some((c) => (c.done ?? 0) >= t - RECENT_MS)) {
      for (const at of DING_TIMES) dings.push(setTimeout(() => !stopped && deps.playDing(), at));
    }
    enqueue(finished);
  };

  void C.loadClock().then(() => {
    if (stopped) return;
    enqueue(C.getClock().countdowns.filter((c) => c.done !== undefined && !c.seen));
    check();
    timer = setInterval(check, FINISH_CHECK_MS);
  });

  return {
    close: () => {
      const first = queue.shift();
      if (first) C.markSeen(first.id);
      deps.show(queue[0] ?? null);
    },
    queue: () => queue,
    stop: () => {
      stopped = true;
      if (timer) clearInterval(timer);
      for (const d of dings) clearTimeout(d);
    },
  };
}
