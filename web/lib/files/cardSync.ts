// Card records follow the user to other devices through the "fitems" scope:
// "fcard~<id>" holds the card without its device-only dropHash. The bytes do
// not travel (only offers sent by e-mail pass through cloud storage).
import { hashOf } from '../store/recordKeys';
import { CARD_PREFIX } from './constants';
import type { FileCard, FilesState } from './types';

export const DELETE_GUARD_MIN = 20;

export function cardJson(card: FileCard): string {
  const { dropHash: _device, ...rest } = card;
  return JSON.stringify(rest);
}

/** Every card as its cloud document. */
export function cardDocs(state: FilesState): Map<string, string> {
  const out = new Map<string, string>();
  for (const c of Object.values(state.cards)) out.set(CARD_PREFIX + c.id, cardJson(c));
  return out;
}

function parseCard(key: string, json: string): FileCard | null {
  try {
    const c = JSON.parse(json) as FileCard;
    if (!c || typeof c !== 'object' || c.id !== key.slice(CARD_PREFIX.length) || !Array.isArray(c.files) || !c.files.length) return null;
    // Only documents this program can show.
    if (c.files.some((f) => !f || f.kind !== 'pdf' || typeof f.hash !== 'string')) return null;
    return c;
  } catch {
    return null;
  }
}

/** Applies cloud documents (null: deleted); other keys and cards of other kinds are ignored. The device keeps its dropHash. */
export function applyCardDocs(state: FilesState, docs: Iterable<readonly [string, string | null]>): FilesState {
  let cards: Record<string, FileCard> | null = null;
  for (const [key, json] of docs) {
    if (!key.startsWith(CARD_PREFIX)) continue;
    const id = key.slice(CARD_PREFIX.length);
    const now = (cards ?? state.cards)[id];
    if (json === null) {
      if (!now) continue;
      cards ??= { ...state.cards };
      delete cards[id];
      continue;
    }
    const c = parseCard(key, json);
    if (!c) continue;
    if (now && cardJson(now) === cardJson(c)) continue;
    cards ??= { ...state.cards };
    cards[id] = now?.dropHash ? { ...c, dropHash: now.dropHash } : c;
  }
  return cards ? { ...state, cards } : state;
}

/**
 * A full load: remote documents are taken except for cards changed here since
 * the last sync; cards synced before and missing now were deleted elsewhere.
 * On a first sync the delete marks say which local cards went away.
 */
export function applyFull(state: FilesState, remote: [string, string][], synced: Map<string, string> | undefined, marks: ReadonlySet<string> = new Set()): FilesState {
  const local = cardDocs(state);
  const have = new Map(remote.filter(([k]) => k.startsWith(CARD_PREFIX)));
  const apply: [string, string | null][] = [];
  for (const [k, j] of have) {
    const mine = local.get(k);
    const changedHere = mine !== undefined && synced?.has(k) && hashOf(mine) !== synced.get(k);
    if (!changedHere) apply.push([k, j]);
  }
  for (const k of local.keys()) {
    if (have.has(k)) continue;
    if (synced ? synced.has(k) && hashOf(local.get(k)!) === synced.get(k) : marks.has(k)) apply.push([k, null]);
  }
  return applyCardDocs(state, apply);
}

/** Deletions held back: more than max(20, 10 % of known) at once, unless purged for good. */
export function allowedDeletes(keys: string[], known: number, purged: (k: string) => boolean): string[] {
  const limit = Math.max(DELETE_GUARD_MIN, Math.floor(known * 0.1));
  const sure = keys.filter(purged);
  const rest = keys.filter((k) => !purged(k));
  return rest.length > limit ? sure : keys;
}
