// The document as screens see it: archived items, and everything inside them,
// left out. The archive module may install a fuller view (frozen repetitions).
import type { AppState, Category, SmartCard } from './types';

const stamped = (r: { archivedAt?: unknown }) => typeof r.archivedAt === 'string' && r.archivedAt !== '';

function anyStamp(s: AppState): boolean {
  const cols = [s.categories, s.groups, s.cabinets, s.cores ?? [], s.folders, s.tasks] as { archivedAt?: unknown }[][];
  if (cols.some((c) => c.some(stamped))) return true;
  return s.categories.some((c) => c.fcards?.some(stamped));
}

export function withoutArchivedPlain(s: AppState): AppState {
  if (!anyStamp(s)) return s;
  const cores = s.cores ?? [];
  const deadCores = new Set(cores.filter(stamped).map((c) => c.id));
  const coreOfCab = new Map<string, string>();
  const coreOfGroup = new Map<string, string>();
  const coreOfList = new Map<string, string>();
  for (const c of cores) {
    for (const id of c.cabinetIds ?? []) coreOfCab.set(id, c.id);
    for (const id of c.groupIds ?? []) coreOfGroup.set(id, c.id);
    for (const id of c.listIds ?? []) coreOfList.set(id, c.id);
  }
  const inDeadCore = (m: Map<string, string>, id: string) => deadCores.has(m.get(id) ?? '');

  const deadCabs = new Set(s.cabinets.filter((k) => stamped(k) || inDeadCore(coreOfCab, k.id)).map((k) => k.id));
  const liveCabs = s.cabinets.filter((k) => !deadCabs.has(k.id));
  const heldByLiveCab = new Set(liveCabs.flatMap((k) => k.groupIds ?? []));
  const groupInDeadCab = new Set(s.cabinets.filter((k) => deadCabs.has(k.id)).flatMap((k) => k.groupIds ?? []));
  const deadGroups = new Set(
    s.groups
      .filter((g) => stamped(g) || (groupInDeadCab.has(g.id) && !heldByLiveCab.has(g.id)) || (inDeadCore(coreOfGroup, g.id) && !heldByLiveCab.has(g.id)))
      .map((g) => g.id),
  );
  const liveGroups = s.groups.filter((g) => !deadGroups.has(g.id));
  const heldByLiveGroup = new Set(liveGroups.flatMap((g) => g.listIds ?? []));
  const inDeadGroup = new Set(s.groups.filter((g) => deadGroups.has(g.id)).flatMap((g) => g.listIds ?? []));
  const deadLists = new Set(
    s.categories
      .filter((c) => stamped(c) || (inDeadGroup.has(c.id) && !heldByLiveGroup.has(c.id)) || (inDeadCore(coreOfList, c.id) && !heldByLiveGroup.has(c.id)))
      .map((c) => c.id),
  );
  const deadCards = new Set(s.folders.filter((f) => stamped(f) || deadLists.has(f.categoryId)).map((f) => f.id));
  const deadFcards = new Set<string>();
  for (const c of s.categories) for (const f of c.fcards ?? []) if (stamped(f)) deadFcards.add(c.id + '\u0000' + f.id);

  const keep = (ids: string[] | undefined, dead: Set<string>) => (ids ?? []).filter((id) => !dead.has(id));
  const categories: Category[] = s.categories
    .filter((c) => !deadLists.has(c.id))
    .map((c) => (c.fcards?.some(stamped) ? { ...c, fcards: c.fcards.filter((f) => !stamped(f)) } : c));
  const folders: SmartCard[] = s.folders.filter((f) => !deadCards.has(f.id));
  return {
    ...s,
    cores: s.cores ? cores.filter((c) => !deadCores.has(c.id)).map((c) => ({
      ...c, cabinetIds: keep(c.cabinetIds, deadCabs), groupIds: keep(c.groupIds, deadGroups), listIds: keep(c.listIds, deadLists),
    })) : s.cores,
    cabinets: liveCabs.map((k) => ({ ...k, groupIds: keep(k.groupIds, deadGroups) })),
    groups: liveGroups.map((g) => ({
      ...g,
      listIds: keep(g.listIds, deadLists),
      ...(g.lockedIds ? { lockedIds: keep(g.lockedIds, deadLists) } : {}),
      ...(g.hiddenIds ? { hiddenIds: keep(g.hiddenIds, deadLists) } : {}),
      ...(g.pinIds ? { pinIds: keep(g.pinIds, deadLists) } : {}),
    })),
    categories,
    folders,
    tasks: s.tasks.filter((t) => !stamped(t) && !deadLists.has(t.categoryId) && !(t.folderId && deadCards.has(t.folderId))),
    contactGroups: s.contactGroups.filter((g) => !deadLists.has(g.categoryId)),
    entries: s.entries.filter((e) => !deadLists.has(e.listId) && !deadFcards.has(e.listId + '\u0000' + (e.cardId ?? 'main'))),
    journal: s.journal.filter((j) => !(j.folderId && deadCards.has(j.folderId))),
  };
}
