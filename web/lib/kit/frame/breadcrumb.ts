// The path of a pane entry through the item hierarchy: core, drawer, folder, list, card.
import type { AppState } from '../../store/types';

export interface Crumb { key: 'core' | 'cabinet' | 'group' | 'list' | 'card'; id: string; label: string; glyph: string }

type Names = { list: (id: string) => string; group: (id: string) => string; cabinet: (id: string) => string; card: (id: string) => string };

export function breadcrumbOf(state: AppState, route: string, id: string | undefined, names: Names): Crumb[] {
  if (!id) return [];
  const groups = state.groups ?? [];
  const cabinets = state.cabinets ?? [];
  const cores = state.cores ?? [];
  const out: Crumb[] = [];
  let listId: string | null = null;
  let groupId: string | null = null;
  let cabinetId: string | null = null;
  let cardId: string | null = null;
  if (route === 'folder') {
    cardId = id;
    const card = (state.folders ?? []).find((f) => f.id === id);
    listId = card?.categoryId ?? null;
  } else if (route === 'category' || route === 'picklist' || route === 'journal') listId = id;
  else if (route === 'group' || route === 'pickgroup' || route === 'grouptasks') groupId = id;
  else if (route === 'cabinet' || route === 'pickcabinet') cabinetId = id;
  else return [];
  if (listId && !groupId) groupId = groups.find((g) => g.listIds?.includes(listId!))?.id ?? null;
  if (groupId && !cabinetId) cabinetId = cabinets.find((c) => c.groupIds?.includes(groupId!))?.id ?? null;
  const core = cores.find((c) => (cabinetId && c.cabinetIds?.includes(cabinetId)) || (groupId && c.groupIds?.includes(groupId)) || (listId && c.listIds?.includes(listId)));
  if (core) out.push({ key: 'core', id: core.id, label: core.name, glyph: 'core' });
  if (cabinetId && cabinets.some((c) => c.id === cabinetId)) out.push({ key: 'cabinet', id: cabinetId, label: names.cabinet(cabinetId), glyph: 'folder' });
  if (groupId && groups.some((g) => g.id === groupId)) out.push({ key: 'group', id: groupId, label: names.group(groupId), glyph: 'albums' });
  if (listId && (state.categories ?? []).some((c) => c.id === listId)) out.push({ key: 'list', id: listId, label: names.list(listId), glyph: 'reader' });
  if (cardId) out.push({ key: 'card', id: cardId, label: names.card(cardId), glyph: 'person-circle' });
  return out;
}
