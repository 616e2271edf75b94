// Rows other domains add to the item menus of the places (sharing, for one).
import type { StoreValue } from '../../store/store';
import type { SheetRow } from './bits';

export type MenuKind = 'list' | 'group' | 'cabinet' | 'core';
type Extra = (st: StoreValue, kind: MenuKind, id: string) => SheetRow[];
const extras: Extra[] = [];

export function addMenuRows(fn: Extra): void {
  if (!extras.includes(fn)) extras.push(fn);
}

export function menuExtras(st: StoreValue, kind: MenuKind, id: string): SheetRow[] {
  return extras.flatMap((fn) => fn(st, kind, id));
}
