// Stored text -> current document. This is the loader's hook point: the full
// migration of older versions replaces `parseStored` here; until then only
// current-version documents are accepted and anything else counts as not
// parsable (and so is quarantined, never dropped).
import { STATE_VERSION } from './initial';
import type { AppState } from './types';

const ARRAYS = ['categories', 'folders', 'groups', 'cabinets', 'tasks', 'entries', 'contactGroups', 'suppliers', 'journal', 'trash'] as const;

export function parseCurrent(text: string): AppState {
  const doc = JSON.parse(text) as unknown;
  if (!doc || typeof doc !== 'object' || Array.isArray(doc)) throw new Error('not a state document');
  const d = doc as Record<string, unknown>;
  if (d.version !== STATE_VERSION) throw new Error('unsupported state version ' + String(d.version));
  if (!Array.isArray(d.categories) || !d.settings || typeof d.settings !== 'object' || Array.isArray(d.settings)) {
    throw new Error('not a state document');
  }
  for (const k of ARRAYS) {
    if (d[k] === undefined) d[k] = [];
    else if (!Array.isArray(d[k])) throw new Error('bad collection ' + k);
  }
  return d as AppState;
}

let parser: (text: string) => AppState = parseCurrent;

/** Installs the full loader (migrations). */
export function setStateParser(fn: (text: string) => AppState): void {
  parser = fn;
}
export function parseStored(text: string): AppState {
  return parser(text);
}
