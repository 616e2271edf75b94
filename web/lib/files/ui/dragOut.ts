// Dragging documents out of the window onto another program: each card's
// bytes are staged as a file by the host, then the host starts a real drag
// with those files while the mouse button is still held.
import { invoke, invokeRaw } from '../../bridge';
import { readLocal } from '../bytes';
import { cardTitle } from '../queries';
import type { FileCard } from '../types';

export const OWN_DRAG_MS = 120_000;
const RESERVED = /^(con|prn|aux|nul|com[0-9]|lpt[0-9])$/i;

/** A file name for a title: no path or control characters, never a name the system reserves; "file" when nothing is left. */
export function outBase(title: string): string {
  let s = title.replace(/[\u0000-\u001f\u007f/\\:*?"<>|]/g, ' ').replace(/\s+/g, ' ').trim();
  s = s.replace(/^[.\s]+|[.\s]+$/g, '');
  if (!s) return 'file';
  const stem = s.split('.')[0];
  if (RESERVED.test(stem.trim())) s = '_' + s;
  return Array.from(s).slice(0, 120).join('');
}

/** One name per card; a second document of the same title gets " (2)", and so on. */
export function dragNames(cards: FileCard[]): string[] {
  const used = new Map<string, number>();
  return cards.map((c) => {
    const base = outBase(cardTitle(c));
    const key = base.toLowerCase();
    const n = (used.get(key) ?? 0) + 1;
    used.set(key, n);
    return (n > 1 ? `${base} (${n})` : base) + '.pdf';
  });
}

const staged = new Map<string, string>();

/** The staged file of a card's document, or null when its bytes are not here or the host refused. */
export async function dragPathFor(card: FileCard, name: string): Promise<string | null> {
  const f = card.files?.[0];
  if (!f) return null;
  const key = f.hash + '/' + name;
  const known = staged.get(key);
  if (known) return known;
  const bytes = await readLocal(f.hash, f.kind);
  if (!bytes) return null;
  try {
    const path = await invokeRaw<string>('drag_temp', bytes, { 'x-name': encodeURIComponent(name) });
    if (typeof path !== 'string' || !path) return null;
    staged.set(key, path);
    return path;
  } catch {
    return null;
  }
}

export async function collectDragPaths(cards: FileCard[]): Promise<string[] | null> {
  const names = dragNames(cards);
  const paths = await Promise.all(cards.map((c, i) => dragPathFor(c, names[i])));
  return paths.every((p): p is string => !!p) ? paths : null;
}

// The program's own drag, so the same files dropped back within two minutes move their cards.
let ownMark: { at: number; sizes: string; ids: string[] } | null = null;

export function markOwnDrag(cards: FileCard[], now: number = Date.now()): void {
  ownMark = { at: now, sizes: cards.map((c) => c.files[0]?.size ?? 0).sort((a, b) => a - b).join(','), ids: cards.map((c) => c.id) };
}

/** The card ids of an own drag coming back: within 120 s, the same sorted sizes, every card still there. */
export function ownDragBack(sizes: number[], exists: (id: string) => boolean, now: number = Date.now()): string[] | null {
  if (!ownMark || now - ownMark.at > OWN_DRAG_MS) return null;
  if ([...sizes].sort((a, b) => a - b).join(',') !== ownMark.sizes) return null;
  return ownMark.ids.every(exists) ? ownMark.ids : null;
}

/** Starts the host's drag of the cards' files; false when a file could not be staged. */
export async function dragOut(cards: FileCard[]): Promise<boolean> {
  let paths = await collectDragPaths(cards);
  if (!paths) return false;
  markOwnDrag(cards);
  try {
    await invoke('drag_out', { paths });
    return true;
  } catch {
    // A staged copy may have been cleared meanwhile: stage afresh once.
    for (const c of cards) for (const k of [...staged.keys()]) if (k.startsWith(c.files[0]?.hash + '/')) staged.delete(k);
    paths = await collectDragPaths(cards);
    if (!paths) return false;
    try {
      await invoke('drag_out', { paths });
      return true;
    } catch {
      return false;
    }
  }
}

/** Pointer handlers for a tile: a press warms the staged copy; leaving the window with the button held starts the drag. */
export function attachDragOut(el: HTMLElement, cards: () => FileCard[], onMissing: () => void): () => void {
  let held = false;
  let started = false;
  const down = (e: MouseEvent) => {
    if (e.button !== 0) return;
    held = true;
    started = false;
    const list = cards();
    const names = dragNames(list);
    list.forEach((c, i) => void dragPathFor(c, names[i]));
  };
  const start = () => {
    started = true;
    void dragOut(cards()).then((ok) => {
      if (!ok) setTimeout(onMissing, 1500);
    });
  };
  const move = (e: MouseEvent) => {
    if (!held || started || !(e.buttons & 1)) return;
    if (e.clientX <= 0 || e.clientY <= 0 || e.clientX >= window.innerWidth - 1 || e.clientY >= window.innerHeight - 1) start();
  };
  const leave = (e: MouseEvent) => {
    if (held && !started && e.buttons & 1) start();
  };
  const up = () => {
    held = false;
  };
  el.addEventListener('mousedown', down);
  window.addEventListener('mousemove', move);
  document.documentElement.addEventListener('mouseleave', leave);
  window.addEventListener('mouseup', up);
  return () => {
    el.removeEventListener('mousedown', down);
    window.removeEventListener('mousemove', move);
    document.documentElement.removeEventListener('mouseleave', leave);
    window.removeEventListener('mouseup', up);
  };
}
