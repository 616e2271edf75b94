// What a drop of the program's own document cards on a place does: the
// target list, the cards that take part, and whether they move or are copied.
import type { FilePlace, FilesState } from '../files/types';
import type { AppState } from '../store/types';
import { acctCoreOf, acctListByKey } from './cores';

const AUTO_KEYS = new Set(['toIdentify', 'recent', 'reports']);

export interface DropTarget {
  /** Where the documents go; none: Instant Files without a place. */
  place?: FilePlace | null;
  /** An accounting core's zone: the documents go to its general list. */
  acctCore?: string;
  copy?: boolean;
}

export type DropPlan =
  | { kind: 'none' }
  | { kind: 'auto'; list: string }
  | { kind: 'move' | 'copy'; ids: string[]; place: FilePlace };

const coreIdOf = (s: AppState, listId: string | undefined) => (listId ? acctCoreOf(s, listId)?.id : undefined);
const same = (a: FilePlace | undefined, b: FilePlace) => (a?.list ?? '') === b.list && (a?.folder ?? '') === (b.folder ?? '');

export function planDrop(s: AppState, files: FilesState, ids: readonly string[], target: DropTarget): DropPlan {
  let live = ids.map((id) => files.cards[id]).filter((c) => !!c && !c.deletedAt);
  let place: FilePlace = target.place?.list ? { ...target.place } : { list: '' };
  if (target.acctCore) {
    const general = acctListByKey(s, target.acctCore, 'general');
    if (!general) return { kind: 'none' };
    place = { list: general.id };
    live = live.filter((c) => coreIdOf(s, c.place?.list) !== target.acctCore);
  }
  const list = place.list ? (s.categories ?? []).find((l) => l.id === place.list) : undefined;
  if (list?.acctKey && AUTO_KEYS.has(list.acctKey)) {
    const core = coreIdOf(s, list.id);
    live = live.filter((c) => coreIdOf(s, c.place?.list) !== core);
    if (!live.length) return { kind: 'auto', list: list.id };
  }
  if (!live.length) return { kind: 'none' };
  if (target.copy) return { kind: 'copy', ids: live.map((c) => c.id), place };
  // Cards dropped back where they lie (their own zone) do nothing.
  if (live.every((c) => same(c.place, place) && c.autoAt === undefined)) return { kind: 'none' };
  const moving = live.filter((c) => c.autoAt !== undefined || !!c.place?.list || !!place.list);
  return moving.length ? { kind: 'move', ids: moving.map((c) => c.id), place } : { kind: 'none' };
}
