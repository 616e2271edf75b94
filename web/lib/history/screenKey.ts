// The key of the screen on show: the path plus its meaningful query pairs.
export type Query = Record<string, string | readonly string[] | undefined>;

function decode(s: string): string {
  try {
    return decodeURIComponent(s);
  } catch {
    return s; // a malformed escape in a link must not break navigation
  }
}

export function screenKeyOf(path: string, query: Query = {}): string {
  const segments = new Set(path.split('/').filter(Boolean).map(decode));
  const pairs: string[] = [];
  for (const name of Object.keys(query).sort()) {
    const raw = query[name];
    const value = Array.isArray(raw) ? raw[0] : raw;
    if (value === undefined || segments.has(value as string)) continue;
    pairs.push(encodeURIComponent(name) + '=' + encodeURIComponent(value as string));
  }
  return pairs.length ? path + '?' + pairs.join('&') : path;
}

export function queryFromSearch(search: string): Query {
  const q: Record<string, string[]> = {};
  const params = new URLSearchParams(search);
  for (const [k, v] of params) (q[k] ??= []).push(v);
  return q;
}
