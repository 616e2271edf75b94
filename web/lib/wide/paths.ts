// Paths as pane entries.

export type Params = Record<string, string>;

export interface PaneEntry {
  key: string;
  route: string;
  params: Params;
}
export type PaneStack = readonly PaneEntry[];

/** Which parameter a route's second path segment fills. */
export const PARAM_KEYS: Readonly<Record<string, string>> = {
  cabinet: 'id',
  category: 'id',
  folder: 'id',
  group: 'id',
  finance: 'id',
  journal: 'id',
  pickgroup: 'id',
  pickcabinet: 'id',
  picklist: 'id',
  grouptasks: 'id',
  acct: 'id',
  help: 'topic',
};

/** First segments that stay with the router: the tab screens themselves. */
export const NON_PANE_ROUTES: ReadonlySet<string> = new Set(['tasks', 'cabinets', 'groups', 'categories', '(tabs)']);

// A malformed escape in a link must not break navigation: keep the text as it came.
function decode(s: string): string {
  try {
    return decodeURIComponent(s);
  } catch {
    return s;
  }
}

let counter = 0;
/** Entry keys grow for the whole page, so no two entries ever share one. */
export function nextEntryKey(): string {
  counter += 1;
  return 'p' + counter;
}

/** The route and params of a path, or null when it is not a pane path. */
export function parseRoute(path: string): { route: string; params: Params } | null {
  if (typeof path !== 'string') return null;
  const q = path.indexOf('?');
  const pathPart = q < 0 ? path : path.slice(0, q);
  const query = q < 0 ? '' : path.slice(q + 1);
  const segs = pathPart.split('/').filter((s) => s !== '');
  if (segs.length === 0 || NON_PANE_ROUTES.has(segs[0])) return null;
  const route = segs[0];
  const params: Params = {};
  const pk = PARAM_KEYS[route];
  if (pk && segs.length > 1) params[pk] = decode(segs[1]);
  for (const pair of query.split('&')) {
    if (!pair) continue;
    const eq = pair.indexOf('=');
    const name = eq < 0 ? pair : pair.slice(0, eq);
    const value = eq < 0 ? '' : pair.slice(eq + 1);
    params[decode(name)] = decode(value);
  }
  return { route, params };
}

export function parsePath(path: string): PaneEntry | null {
  const r = parseRoute(path);
  return r ? { key: nextEntryKey(), ...r } : null;
}

export function sameEntry(a: { route: string; params: Params } | null | undefined, b: { route: string; params: Params } | null | undefined): boolean {
  if (!a || !b) return false;
  return a.route === b.route && JSON.stringify(a.params) === JSON.stringify(b.params);
}

export function topOf(stack: PaneStack): PaneEntry | undefined {
  return stack[stack.length - 1];
}

export const FROM_LINK_PARAM = 'fromLink';

/** The path marked as opened from a link, so its screen can offer the way back. */
export function linkHref(path: string): string {
  return path + (path.includes('?') ? '&' : '?') + FROM_LINK_PARAM + '=1';
}
