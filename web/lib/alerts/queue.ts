// The one alert service: every question and message of the interface is queued
// here and shown one at a time by the alert host.
export type ButtonStyle = 'cancel' | 'destructive' | 'default';

export interface RoundLook {
  size: number;
  bg: string;
  icon: string;
  iconSize?: number;
  color?: string;
}

export interface AlertButtonSpec {
  text?: string;
  style?: ButtonStyle;
  onPress?: () => void;
  round?: RoundLook;
}

export interface AlertOptions {
  cancelable?: boolean;
  /** The close cross leaves without choosing. */
  x?: boolean;
  onClosed?: () => void;
}

export interface QueuedAlert {
  id: number;
  title: string;
  message?: string;
  buttons: AlertButtonSpec[];
  cancelable: boolean;
  x: boolean;
  onClosed?: () => void;
}

let queue: QueuedAlert[] = [];
let nextId = 1;
const finished = new Set<number>();
const listeners = new Set<() => void>();

function emit(): void {
  for (const fn of [...listeners]) fn();
}

export function subscribeAlerts(fn: () => void): () => void {
  listeners.add(fn);
  return () => void listeners.delete(fn);
}
export function alertQueue(): readonly QueuedAlert[] {
  return queue;
}
export function currentAlert(): QueuedAlert | null {
  return queue[0] ?? null;
}

const plain = (a: { buttons: AlertButtonSpec[]; onClosed?: () => void }) => !a.onClosed && !a.buttons.some((b) => b.onPress);

/** The platform alert's signature: title, message, buttons, options. */
export function showAlert(title?: string | null, message?: string | null, buttons?: AlertButtonSpec[] | null, options?: AlertOptions | null): void {
  const a: QueuedAlert = {
    id: nextId++,
    title: title ?? '',
    message: message ?? undefined,
    buttons: Array.isArray(buttons) ? buttons.filter(Boolean) : [],
    cancelable: !!options?.cancelable,
    x: !!options?.x,
    onClosed: options?.onClosed,
  };
  // Identical plain messages raised in a row show once.
  if (plain(a) && queue.some((q) => plain(q) && q.title === a.title && (q.message ?? '') === (a.message ?? ''))) return;
  queue = [...queue, a];
  emit();
}

/**
 * Finishes an alert with a button (or with none). A button without its own
 * handler runs onClosed, so a caller that continues in onClosed never stalls.
 */
export function finishAlert(id: number, button?: AlertButtonSpec | null): void {
  if (finished.has(id)) return;
  const a = queue.find((q) => q.id === id);
  if (!a) return;
  finished.add(id);
  queue = queue.filter((q) => q.id !== id);
  emit();
  const run = button?.onPress ?? a.onClosed;
  try {
    run?.();
  } catch (e) {
    console.error(e);
  }
}

export function cancelButton(a: QueuedAlert): AlertButtonSpec | undefined {
  return a.buttons.find((b) => b.style === 'cancel');
}
export function defaultButton(a: QueuedAlert): AlertButtonSpec | undefined {
  const bs = a.buttons;
  for (let i = bs.length - 1; i >= 0; i--) if (bs[i].style !== 'cancel') return bs[i];
  return bs[bs.length - 1];
}

/** Escape, the backdrop and the back request: whether the alert may be left, and with which button. */
export function canDismiss(a: QueuedAlert): boolean {
  return !!cancelButton(a) || a.cancelable;
}

/** Finishes the first alert as Escape would; false when Escape does nothing. */
export function escapeAlert(): boolean {
  const a = currentAlert();
  if (!a) return false;
  if (!canDismiss(a) && a.buttons.length > 0) return false;
  finishAlert(a.id, cancelButton(a) ?? null);
  return true;
}

/** Finishes the first alert with its default button. */
export function enterAlert(): boolean {
  const a = currentAlert();
  if (!a) return false;
  finishAlert(a.id, defaultButton(a) ?? {});
  return true;
}

/** What the close cross finishes with. */
export function crossButton(a: QueuedAlert): AlertButtonSpec | null {
  if (a.x) return null;
  const c = cancelButton(a);
  if (c) return c;
  if (a.cancelable) return null;
  if (a.buttons.length === 1) return a.buttons[0];
  return null;
}

// The key that answered an alert; its release is kept from the page too, so a
// sheet under the alert does not take the same Escape as its own close.
let answeredKey: string | null = null;

/** Window key handler while alerts are queued; the keys are kept from the page. */
export function alertKeyDown(e: KeyboardEvent): void {
  if (!currentAlert()) return;
  if (e.key === 'Escape') {
    e.preventDefault();
    e.stopPropagation();
    answeredKey = e.key;
    escapeAlert();
  } else if (e.key === 'Enter') {
    e.preventDefault();
    e.stopPropagation();
    answeredKey = e.key;
    enterAlert();
  }
}

/** Window key-release handler (capture phase): swallows the release of the key that answered. */
export function alertKeyUp(e: KeyboardEvent): void {
  if (answeredKey === null || e.key !== answeredKey) return;
  answeredKey = null;
  e.preventDefault();
  e.stopPropagation();
}

/** Compact popup for no message or one of at most 90 characters. */
export function isCompact(a: Pick<QueuedAlert, 'message'>): boolean {
  return !a.message || a.message.length <= 90;
}
export function compactHeight(popupWidth: number): number {
  return Math.round(Math.max(200, popupWidth / 2));
}

/** Empties the queue (tests). */
export function resetAlerts(): void {
  queue = [];
  answeredKey = null;
  finished.clear();
  emit();
}
