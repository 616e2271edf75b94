// Dragging cards by pointer: a press that moves past a few pixels lifts the card,
// a ghost follows the pointer and the card under it at release takes the drop.
export type DragKind = 'core' | 'cabinet' | 'group' | 'list' | 'task' | 'fav' | 'ready' | 'doc';

export interface DragPayload {
  kind: DragKind;
  id: string;
  label: string;
  /** The group of rows a reorder happens in. */
  scope?: string;
  /** A ready-made item: which places take it and what a drop there does. */
  ready?: ReadyDrop;
}

/** A place of the menu tree a ready-made item can be let go on: a list (with its folder, when it
 * lies in one, and the half of the row the pointer was in), a folder or a drawer. */
export type DropPlace = { list: string; folder?: string; after?: boolean } | { folder: string; list?: undefined } | { drawer: string };

export interface ReadyDrop {
  takes(place: DropPlace): boolean;
  drop(place: DropPlace): void;
  /** Let go where no place takes it (at the pointer's position). */
  miss?(x: number, y: number): void;
}

export interface DropInfo {
  /** The pointer was in the lower half of the target. */
  after: boolean;
  /** Alt was held at the release (documents are copied rather than moved). */
  copy?: boolean;
}

export type DropHandler = (p: DragPayload, info: DropInfo) => void;

interface Target {
  accepts: readonly DragKind[];
  onDrop: DropHandler;
  /** A finer check of a payload of an accepted kind. */
  accept?: (p: DragPayload) => boolean;
}

const targets = new Map<string, Target>();
const LIFT_PX = 8;
/** Hovering this long over a closed tree row during a drag opens it. */
export const EXPAND_MS = 700;
/** Near an edge of the scrolling area under the pointer, it scrolls this far every tick. */
export const SCROLL_STEP_PX = 12;
export const SCROLL_EDGE_PX = 44;
export const TICK_MS = 24;

interface Live {
  p: DragPayload;
  x: number;
  y: number;
  active: boolean;
  ghost?: HTMLElement;
  over?: HTMLElement | null;
  /** The last pointer position, for the ticker. */
  px: number;
  py: number;
  ticker?: ReturnType<typeof setInterval>;
  /** The closed row hovered and since when (page clock). */
  hover?: { el: HTMLElement; since: number };
  lastScroll?: number;
}

let live: Live | null = null;
const listeners = new Set<(p: DragPayload | null) => void>();

/** Told when a drag starts and ends (screens stop scrolling meanwhile). */
export function onDragChange(fn: (p: DragPayload | null) => void): () => void {
  listeners.add(fn);
  return () => listeners.delete(fn);
}

function targetAt(x: number, y: number, p: DragPayload): HTMLElement | null {
  let el = document.elementFromPoint(x, y) as HTMLElement | null;
  while (el) {
    const key = el.getAttribute?.('data-drop-key');
    if (key) {
      const t = targets.get(key);
      if (t && t.accepts.includes(p.kind) && key !== dropKeyOf(p) && (!t.accept || t.accept(p))) return el;
    }
    el = el.parentElement;
  }
  return null;
}

const dropKeyOf = (p: DragPayload) => (p.scope ? p.scope + ':' : '') + p.kind + ':' + p.id;

function mark(el: HTMLElement | null | undefined, on: boolean): void {
  if (el) el.style.outline = on ? '3px dashed #F5C518' : '';
}

function move(e: PointerEvent): void {
  if (!live) return;
  if (!live.active) {
    if (Math.hypot(e.clientX - live.x, e.clientY - live.y) < LIFT_PX) return;
    live.active = true;
    const g = document.createElement('div');
    g.textContent = live.p.label;
    g.setAttribute('aria-hidden', 'true');
    Object.assign(g.style, {
      position: 'fixed', zIndex: '9999', pointerEvents: 'none', padding: '8px 14px', borderRadius: '12px',
      background: 'rgba(31,41,55,0.9)', color: '#fff', font: '600 15px sans-serif', whiteSpace: 'nowrap',
    });
    document.body.appendChild(g);
    live.ghost = g;
    live.ticker = setInterval(tick, TICK_MS);
    for (const fn of listeners) fn(live.p);
  }
  e.preventDefault();
  live.px = e.clientX;
  live.py = e.clientY;
  hoverRow(Date.now());
  // A document taken past the window's edge leaves with the system's drag out.
  if (live.p.kind === 'doc' && (e.clientX <= 0 || e.clientY <= 0 || e.clientX >= window.innerWidth - 1 || e.clientY >= window.innerHeight - 1)) {
    cancelDrag();
    return;
  }
  // Alt copies documents: the label says so.
  if (live.p.kind === 'doc') live.ghost!.textContent = (e.altKey ? '+ ' : '') + live.p.label;
  live.ghost!.style.left = e.clientX + 12 + 'px';
  live.ghost!.style.top = e.clientY + 8 + 'px';
  const over = targetAt(e.clientX, e.clientY, live.p);
  if (over !== live.over) {
    mark(live.over, false);
    mark(over, true);
    live.over = over;
  }
}

/** The toggle of a closed row under the pointer: the row's own control, not one of an open branch below. */
function closedRowAt(x: number, y: number): HTMLElement | null {
  let el = document.elementFromPoint(x, y) as HTMLElement | null;
  for (let i = 0; el && i < 6; i++, el = el.parentElement) {
    const own = el.getAttribute?.('aria-expanded') != null ? el : el.querySelector?.(':scope > [aria-expanded]');
    if (own) return own.getAttribute('aria-expanded') === 'false' ? (own as HTMLElement) : null;
    if (el.getAttribute?.('data-drop-key')) return null;
  }
  return null;
}

function scrollerAt(x: number, y: number): HTMLElement | null {
  let el = document.elementFromPoint(x, y) as HTMLElement | null;
  for (; el && el !== document.body; el = el.parentElement) {
    if (el.scrollHeight > el.clientHeight + 1 && /auto|scroll/.test(getComputedStyle(el).overflowY)) return el;
  }
  return null;
}

/** The closed row under the pointer, its hover timed from when the pointer reached it. */
function hoverRow(now: number): HTMLElement | null {
  if (!live) return null;
  const row = closedRowAt(live.px, live.py);
  if (!row) live.hover = undefined;
  else if (live.hover?.el !== row) live.hover = { el: row, since: now };
  return row;
}

// Runs while a drag is live; reads the page's clock, so a throttled page does not pile up steps.
function tick(): void {
  if (!live?.active) return;
  const now = Date.now();
  const row = hoverRow(now);
  if (row && now - live.hover!.since >= EXPAND_MS) {
    live.hover = undefined;
    row.click();
  }
  const sc = scrollerAt(live.px, live.py);
  if (!sc) return;
  const r = sc.getBoundingClientRect();
  const side = live.py <= r.top + SCROLL_EDGE_PX ? -1 : live.py >= r.bottom - SCROLL_EDGE_PX ? 1 : 0;
  if (!side) return;
  if (live.lastScroll !== undefined && now - live.lastScroll < TICK_MS) return;
  live.lastScroll = now;
  sc.scrollTop += side * SCROLL_STEP_PX;
}

function key(e: KeyboardEvent): void {
  if (e.key !== 'Escape' || !live) return;
  if (live.active) {
    e.preventDefault();
    e.stopPropagation();
  }
  cancelDrag();
}

function stopListening(d: Live | null): void {
  window.removeEventListener('pointermove', move, true);
  window.removeEventListener('pointerup', up, true);
  window.removeEventListener('keydown', key, true);
  if (d?.ticker) clearInterval(d.ticker);
}

function cancelDrag(): void {
  const d = live;
  stopListening(d);
  live = null;
  d?.ghost?.remove();
  mark(d?.over, false);
  for (const fn of listeners) fn(null);
}

function swallowClick(e: MouseEvent): void {
  e.stopPropagation();
  e.preventDefault();
}

function up(e: PointerEvent): void {
  const d = live;
  stopListening(d);
  live = null;
  if (!d?.active) return;
  d.ghost?.remove();
  mark(d.over, false);
  // The release's own click follows in the same task; a click after that is the user's next one.
  window.addEventListener('click', swallowClick, { capture: true, once: true });
  setTimeout(() => window.removeEventListener('click', swallowClick, true), 0);
  const el = targetAt(e.clientX, e.clientY, d.p);
  for (const fn of listeners) fn(null);
  if (!el) return d.p.ready?.miss?.(e.clientX, e.clientY);
  const t = targets.get(el.getAttribute('data-drop-key')!);
  const r = el.getBoundingClientRect();
  t?.onDrop(d.p, { after: e.clientY > r.top + r.height / 2, copy: e.altKey });
}

export function startDrag(p: DragPayload, x: number, y: number): void {
  live = { p, x, y, px: x, py: y, active: false };
  window.addEventListener('pointermove', move, true);
  window.addEventListener('pointerup', up, true);
  window.addEventListener('keydown', key, true);
}

/** Props that make a view a drag source. */
export function dragSourceProps(p: DragPayload): Record<string, unknown> {
  return {
    onPointerDown: (e: { nativeEvent: PointerEvent; button?: number }) => {
      const n = e.nativeEvent;
      if (n.button === 0) startDrag(p, n.clientX, n.clientY);
    },
    dataSet: { dragKey: dropKeyOf(p) },
  };
}

/** Props that make a view a drop target. */
export function dropTargetProps(key: string, accepts: readonly DragKind[], onDrop: DropHandler, accept?: (p: DragPayload) => boolean): Record<string, unknown> {
  targets.set(key, { accepts, onDrop, accept });
  return { dataSet: { dropKey: key } };
}

/** The key a row takes as a drop target, so it does not take its own drop. */
export const rowDropKey = dropKeyOf;

/** Moves `moved` before or after `target` in ids. */
export function reorderIds(ids: readonly string[], moved: string, target: string, after: boolean): string[] {
  if (moved === target || !ids.includes(target)) return [...ids];
  const rest = ids.filter((id) => id !== moved);
  const at = rest.indexOf(target) + (after ? 1 : 0);
  return [...rest.slice(0, at), moved, ...rest.slice(at)];
}
