// One-time repairs that run once the store is ready, each as a store update
// made by the program itself (system, no undo). Each returns the same
// document when it has nothing to do, so running them again is free.
import type { AppState, Category, Group } from '../store/types';
import { defaultFinanceMode } from '../organizer/listTypes';

export const LIST_REPEAT_CUTOFF = '2026-11-30T12:00:00.000Z';
export const OLD_MINE_NAMES = ['קטגוריה שלי', 'My category', 'Mi categoría', 'Моя категория', 'فئتي', '我的分類', 'マイカテゴリ'];

/** A folder's finance mode: business kits keep business books, others personal ones. */
export function folderFinanceMode(group: Pick<Group, 'builtinKey'> | undefined): 'business' | 'personal' {
  return defaultFinanceMode(typeof group?.builtinKey === 'string' ? group.builtinKey : undefined);
}

/** Every bookkeeping list without a mode gets its folder's. */
export function fillFinanceModes(state: AppState): AppState {
  let changed = false;
  const categories = state.categories.map((c): Category => {
    if (c.defaultKey !== 'econTrack' || c.financeMode) return c;
    changed = true;
    const folder = state.groups.find((g) => Array.isArray(g.listIds) && g.listIds.includes(c.id));
    return { ...c, financeMode: folderFinanceMode(folder) };
  });
  return changed ? { ...state, categories } : state;
}

/**
 * List anchor tasks made before the cut-off carried reminders the old way; they go.
 * A device whose clock stands before the cut-off stamps its own new anchors
 * with early dates, so there the repair waits rather than delete them.
 */
export function removeOldListAnchors(state: AppState, now: number = Date.now()): AppState {
  const cutoff = Date.parse(LIST_REPEAT_CUTOFF);
  if (now < cutoff) return state;
  const old = (t: AppState['tasks'][number]) => {
    if (!t.listAnchor) return false;
    const at = Date.parse(String(t.createdAt));
    return Number.isFinite(at) && at < cutoff;
  };
  const tasks = state.tasks.filter((t) => !old(t));
  return tasks.length === state.tasks.length ? state : { ...state, tasks };
}

function oldMineRest(name: unknown): string | undefined {
  if (typeof name !== 'string') return undefined;
  for (const old of OLD_MINE_NAMES) {
    if (name === old) return '';
    if (name.startsWith(`${old} `)) return name.slice(old.length).trim();
  }
  return undefined;
}

export function hasOldMineNames(state: AppState): boolean {
  return (state.groups ?? []).some((g) => !g.builtinKey && oldMineRest(g.name) !== undefined);
}

/** Folders still named after the old default folder become user folders. */
export function fixOldMineNames(state: AppState): AppState {
  let changed = false;
  const groups = state.groups.map((g) => {
    if (g.builtinKey) return g;
    const rest = oldMineRest(g.name);
    if (rest === undefined) return g;
    changed = true;
    return { ...g, builtinKey: 'mine', suffix: rest, name: '' };
  });
  return changed ? { ...state, groups } : state;
}

export interface ReadyRepair {
  readonly id: string;
  readonly run: (state: AppState) => AppState;
}

/**
 * Repairs that need nothing beyond the document. The finance moves of old
 * bookkeeping lists and the supplier cards join this list with their own
 * operations.
 */
export const READY_REPAIRS: readonly ReadyRepair[] = [
  { id: 'financeModes', run: fillFinanceModes },
  { id: 'oldListAnchors', run: (state) => removeOldListAnchors(state) },
  { id: 'oldMineNames', run: fixOldMineNames },
];

let installedRepairs: readonly ReadyRepair[] = READY_REPAIRS;
/** The repairs the store runs once ready; the organizer installs the full list at start. */
export function setReadyRepairs(repairs: readonly ReadyRepair[]): void {
  installedRepairs = repairs;
}
export function readyRepairs(): readonly ReadyRepair[] {
  return installedRepairs;
}

/** All ready-time repairs in order; the same document when none applied. */
export function runReadyRepairs(state: AppState, repairs: readonly ReadyRepair[] = installedRepairs): AppState {
  return repairs.reduce((s, r) => r.run(s), state);
}
