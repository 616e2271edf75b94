// Structural checks of a state document: every child in at most one parent,
// no link to a record that does not exist, and the organizer's limits held.
// Used by the randomised operation tests; returns the problems found.

import { EDU_COURSES_MAX, MAX_TITLE_CHARS, MAX_WORDS, TASK_LOG_KEPT, TASK_UPDATES_KEPT, ALERT_CUSTOM_MAX } from '../store/initial';
import type { AppState } from '../store/types';
import { countWords } from './tasks';

export function stateProblems(s: AppState): string[] {
  const out: string[] = [];
  const ids = <T extends { id: string }>(name: string, list: readonly T[] | undefined) => {
    const set = new Set<string>();
    for (const r of list ?? []) {
      if (set.has(r.id)) out.push(`${name}: duplicate id ${r.id}`);
      set.add(r.id);
    }
    return set;
  };
  const lists = ids('categories', s.categories);
  const groups = ids('groups', s.groups);
  const cabinets = ids('cabinets', s.cabinets);
  ids('cores', s.cores);
  const cards = ids('folders', s.folders);
  ids('tasks', s.tasks);
  ids('entries', s.entries);
  ids('trash', s.trash);

  if (!lists.has('inbox')) out.push('the inbox is missing');

  const once = (what: string, pairs: [string, string[]][], known: Set<string>) => {
    const owner = new Map<string, string>();
    for (const [parent, kids] of pairs) {
      const seen = new Set<string>();
      for (const k of kids) {
        if (seen.has(k)) out.push(`${what}: ${k} twice in ${parent}`);
        seen.add(k);
        if (!known.has(k)) out.push(`${what}: ${parent} points to missing ${k}`);
        const o = owner.get(k);
        if (o && o !== parent) out.push(`${what}: ${k} in ${o} and ${parent}`);
        owner.set(k, parent);
      }
    }
  };
  once('list in folder', s.groups.map((g) => [g.id, g.listIds]), lists);
  once('folder in drawer', (s.cabinets ?? []).map((c) => [c.id, c.groupIds]), groups);
  once('drawer in core', (s.cores ?? []).map((c) => [c.id, c.cabinetIds ?? []]), cabinets);
  once('folder in core', (s.cores ?? []).map((c) => [c.id, c.groupIds ?? []]), groups);
  once('list in core', (s.cores ?? []).map((c) => [c.id, c.listIds ?? []]), lists);

  for (const g of s.groups) {
    if (g.listIds.includes('inbox')) out.push(`the inbox is in folder ${g.id}`);
    for (const k of ['hiddenIds', 'pinIds'] as const) for (const id of g[k] ?? []) if (!g.listIds.includes(id)) out.push(`${g.id}.${k} holds ${id} outside its lists`);
    if (g.builtinKey === 'education') {
      const shown = g.listIds.filter((id) => !(g.hiddenIds ?? []).includes(id));
      const n = shown.filter((id) => {
        const l = s.categories.find((x) => x.id === id);
        return l?.defaultKey === 'courses' && !l.copy && !l.copyOf && !l.hidden;
      }).length;
      if (n > EDU_COURSES_MAX) out.push(`${g.id} holds ${n} courses lists`);
    }
  }
  // Archived records may outlive their list or card: the archive asks for a new
  // place when they are restored.
  const archivedCards = new Set(s.folders.filter((f) => f.archivedAt).map((f) => f.id));
  for (const f of s.folders) if (!lists.has(f.categoryId) && !f.archivedAt) out.push(`card ${f.id} in missing list ${f.categoryId}`);
  for (const t of s.tasks) {
    const archived = !!t.archivedAt || (!!t.folderId && archivedCards.has(t.folderId));
    if (!lists.has(t.categoryId) && !archived) out.push(`task ${t.id} in missing list ${t.categoryId}`);
    if (t.folderId && !archived) {
      const c = s.folders.find((f) => f.id === t.folderId);
      if (!c) out.push(`task ${t.id} in missing card ${t.folderId}`);
      else if (c.categoryId !== t.categoryId) out.push(`task ${t.id} and its card ${c.id} are in different lists`);
    }
    if (countWords(t.text ?? '') > MAX_WORDS) out.push(`task ${t.id} text too long`);
    if ((t.title ?? '').length > MAX_TITLE_CHARS) out.push(`task ${t.id} title too long`);
    if ((t.updates?.length ?? 0) > TASK_UPDATES_KEPT) out.push(`task ${t.id} has too many updates`);
    if ((t.log?.length ?? 0) > TASK_LOG_KEPT) out.push(`task ${t.id} has too many log entries`);
    if ((t.alertCustom?.length ?? 0) > ALERT_CUSTOM_MAX) out.push(`task ${t.id} has too many custom alerts`);
  }
  for (const e of s.entries) if (!lists.has(e.listId)) out.push(`entry ${e.id} in missing list ${e.listId}`);
  for (const j of s.journal) if (j.crm && j.folderId && !cards.has(j.folderId)) out.push(`card note ${j.id} of missing card ${j.folderId}`);
  return out;
}
