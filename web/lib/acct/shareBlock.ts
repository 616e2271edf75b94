// Documents are never shared with a list, folder, drawer or core: sharing one
// that holds documents is explained instead of offered.
import type { FilesState } from '../files/types';
import type { AppState } from '../store/types';

export type ShareKind = 'list' | 'group' | 'cabinet' | 'core';

/** The lists a shared item would take along. */
export function listsOf(s: AppState, kind: ShareKind, id: string): Set<string> {
  const out = new Set<string>();
  const addGroup = (gid: string) => {
    for (const l of (s.groups ?? []).find((g) => g.id === gid)?.listIds ?? []) out.add(l);
  };
  const addCabinet = (cid: string) => {
    for (const g of (s.cabinets ?? []).find((c) => c.id === cid)?.groupIds ?? []) addGroup(g);
  };
  if (kind === 'list') out.add(id);
  else if (kind === 'group') addGroup(id);
  else if (kind === 'cabinet') addCabinet(id);
  else {
    const core = (s.cores ?? []).find((c) => c.id === id);
    for (const l of core?.listIds ?? []) out.add(l);
    for (const g of core?.groupIds ?? []) addGroup(g);
    for (const c of core?.cabinetIds ?? []) addCabinet(c);
  }
  return out;
}

/** Whether the item holds live documents (a card placed in one of its lists). */
export function holdsFiles(s: AppState, files: FilesState, kind: ShareKind, id: string): boolean {
  const lists = listsOf(s, kind, id);
  return Object.values(files.cards).some((c) => !c.deletedAt && !!c.place?.list && lists.has(c.place.list));
}
