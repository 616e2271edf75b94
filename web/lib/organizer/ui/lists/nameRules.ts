// What the list name dialogs answer to a typed name.
import { collapse } from '../../../store/names';
import { MAX_NAME_CHARS, MAX_TITLE_WORDS } from '../../../store/names';

export type NameVerdict = 'same' | 'rule' | 'tooManyWords' | 'sameCategory' | 'duplicate' | 'ok';

export interface NameChecks {
  /** The list's current display name (renaming), if any. */
  current?: string;
  /** Another list of the same folders shows this name. */
  inSameFolders: (name: string) => boolean;
  /** The name is used anywhere else (or reserved). */
  usedElsewhere: (name: string) => boolean;
  /** Single-card lists are not held to the length rule. */
  lengthFree?: boolean;
}

export function listNameVerdict(raw: string, c: NameChecks): NameVerdict {
  const name = collapse(raw);
  if (c.current !== undefined && name === collapse(c.current)) return 'same';
  if (!name) return 'rule';
  if (name.split(' ').length > MAX_TITLE_WORDS) return 'tooManyWords';
  if (!c.lengthFree && name.length > MAX_NAME_CHARS) return 'rule';
  if (!c.lengthFree && c.inSameFolders(name)) return 'sameCategory';
  return c.usedElsewhere(name) ? 'duplicate' : 'ok';
}

export const VERDICT_TEXT: Partial<Record<NameVerdict, string>> = {
  rule: 'x96.nameRule',
  tooManyWords: 'menu.tooManyWords',
  sameCategory: 'names.sameCategory',
};
