// What the store compares before and after a local change so that a member
// cannot remove a shared root or reshape a share they do not own.
import type { AppState, ShareRecord } from '../store/types';

const ids = (v: unknown): string => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string').slice().sort().join(',') : '');

function rootOf(state: AppState, s: ShareRecord): { name?: unknown; [k: string]: unknown } | undefined {
  if (s.core) return (state.cores ?? []).find((c) => c.id === s.rootId);
  if (s.kind === 'cabinet') return (state.cabinets ?? []).find((c) => c.id === s.rootId && c.shareId === s.id);
  if (s.kind === 'group') return (state.groups ?? []).find((g) => g.id === s.rootId);
  return (state.categories ?? []).find((c) => c.id === s.rootId);
}

/** Shared roots of others missing here, and the children of each shared container of others. */
export function structureSnapshot(state: AppState): { gone: string; lists: string } {
  let gone = '';
  let lists = '';
  for (const s of state.shares ?? []) {
    if (!s || s.role === 'owner') continue;
    const root = rootOf(state, s);
    // A drawer share without metadata has not been built here yet: nothing to keep.
    if (!root && (s.kind !== 'cabinet' || s.cab)) gone += `${s.id};`;
    if (s.core) lists += root ? `${s.id}:${String(root.name ?? '')}|${ids(root.cabinetIds)}|${ids(root.groupIds)}|${ids(root.listIds)};` : `${s.id}:;`;
    else if (s.kind === 'cabinet') lists += root ? `${s.id}:${String(root.name ?? '')}|${ids(root.groupIds)};` : `${s.id}:;`;
    else if (s.kind === 'group') lists += root ? `${s.id}:${ids(root.listIds)};` : `${s.id}:;`;
  }
  return { gone, lists };
}
