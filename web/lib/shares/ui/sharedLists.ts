// What the shared screen lists: the shared folders, lists and drawers, newest share first.
import { sharedEvents, type CalendarEvent } from '../../calendar/events';
import type { AppState, Cabinet, Category, Core, Group, ShareRecord, Task } from '../../store/types';
import { isTaskWrapper } from '../records';
import { sharedTasks } from '../taskShares';

export const SHARED_PAGE = 5;

export interface SharedThings {
  cores: Core[];
  groups: Group[];
  lists: Category[];
  cabinets: Cabinet[];
  tasks: Task[];
  events: CalendarEvent[];
}

const newest = (a: ShareRecord, b: ShareRecord) => (b.createdAt ?? 0) - (a.createdAt ?? 0);

export function sharedThings(state: AppState): SharedThings {
  const shares = [...(state.shares ?? [])].filter((s) => s && s.rootId).sort(newest);
  const out: SharedThings = { cores: [], groups: [], lists: [], cabinets: [], tasks: sharedTasks(state), events: sharedEvents(state) };
  for (const s of shares) {
    if (!s.core) continue;
    const c = (state.cores ?? []).find((x) => x.id === s.rootId);
    if (c) out.cores.push(c);
  }
  // Folders that are only children of a shown drawer share come with the drawer.
  const viaDrawer = new Set<string>();
  for (const s of shares) {
    if (s.kind !== 'cabinet') continue;
    const k = (state.cabinets ?? []).find((c) => c.id === s.rootId);
    if (!k) continue;
    out.cabinets.push(k);
    for (const g of k.groupIds) viaDrawer.add(g);
  }
  for (const s of shares) {
    if (s.core || s.kind === 'cabinet') continue;
    if (s.kind === 'group') {
      const g = state.groups.find((x) => x.id === s.rootId);
      if (g && !(s.parent && viaDrawer.has(g.id))) out.groups.push(g);
    } else {
      const l = state.categories.find((x) => x.id === s.rootId);
      if (l && !isTaskWrapper(l) && !l.hidden) out.lists.push(l);
    }
  }
  return out;
}
