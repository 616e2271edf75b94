// Back to the plain colours: every own item loses its colour, the app its chosen colours.
// Items that others share with the user keep theirs, since the colour belongs to the shared copy.
import type { AppState } from '../store/types';

export const COLOR_DEFAULTS = { background: 'gradYellow', pageBg: 'white' } as const;

const sharedItem = (x: { shareId?: string; shared?: boolean } | undefined): boolean => !!x && (!!x.shareId || x.shared === true);

function uncolour<T extends object>(x: T): T {
  if (!('color' in x)) return x;
  const { color: _gone, ...rest } = x as T & { color?: unknown };
  return rest as T;
}

export function resetColors(s: AppState): AppState {
  const lists = new Map(s.categories.map((l) => [l.id, l]));
  const sharedFolderLists = new Set(s.groups.filter(sharedItem).flatMap((g) => g.listIds));
  const listShared = (id: string | undefined): boolean => !!id && (sharedItem(lists.get(id)) || sharedFolderLists.has(id));
  const { favStarColor: _star, ...settings } = s.settings as typeof s.settings & { favStarColor?: string };
  return {
    ...s,
    categories: s.categories.map((l) => (listShared(l.id) ? l : uncolour(l))),
    groups: s.groups.map((g) => (sharedItem(g) ? g : uncolour(g))),
    folders: s.folders.map((c) => (sharedItem(c) || listShared(c.categoryId) ? c : uncolour(c))),
    tasks: s.tasks.map((t) => (sharedItem(t) || listShared(t.categoryId) ? t : uncolour(t))),
    cabinets: s.cabinets.map((d) => (sharedItem(d) ? d : uncolour(d))),
    settings: { ...settings, ...COLOR_DEFAULTS },
  };
}
