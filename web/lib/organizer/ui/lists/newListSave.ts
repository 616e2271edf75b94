// Saving the new-list dialog: the name rule, the limit of lists outside
// folders, then the list itself placed in the chosen folder.
import { collapse } from '../../../store/names';
import type { AppState } from '../../../store/types';
import type { Refusal } from '../../common';
import { setInGroup } from '../../hierarchy';
import { addCategoryChecked } from '../../lists';
import { listNameVerdict, type NameChecks, VERDICT_TEXT } from './nameRules';

export interface NewListAsk {
  id: string;
  name: string;
  /** The chosen folder; none puts the list outside folders. */
  folder?: string;
  recurring?: boolean;
}

export type NewListResult =
  | { ok: true; state: AppState; duplicate: boolean }
  | { ok: false; state: AppState; nameKey?: string; refusal?: Refusal };

export function saveNewList(s: AppState, ask: NewListAsk, checks: Pick<NameChecks, 'inSameFolders' | 'usedElsewhere'>): NewListResult {
  const verdict = listNameVerdict(ask.name, checks);
  const nameKey = VERDICT_TEXT[verdict];
  if (nameKey) return { ok: false, state: s, nameKey };
  const r = addCategoryChecked(s, { id: ask.id, name: collapse(ask.name), ...(ask.recurring ? { recurring: true } : {}) }, ask.folder);
  if (r.refusal) return { ok: false, state: s, refusal: r.refusal };
  return { ok: true, state: ask.folder ? setInGroup(r.state, ask.folder, ask.id, true) : r.state, duplicate: verdict === 'duplicate' };
}
