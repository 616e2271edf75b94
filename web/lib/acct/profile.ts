// The personal and business profile: which personal answers it edits, the
// rules of its fields and lists, and the lines it shows of a core's setup.
import type { AcctSetup } from './cores';
import { OCCUPATIONS, LAW_SUBFIELDS, OTHER_KEY, type OccLang } from './occupations';

export const FIELD_MAX = 120;
export const LIST_ITEM_MAX = 200;

export const PERSONAL_FIELDS = ['age', 'status', 'children', 'birthDate', 'education'] as const;
export const CONTACT_FIELDS = ['mobile', 'bizPhone', 'bizEmail', 'bizSite', 'homeAddress', 'bizAddress'] as const;
export type ProfileField = (typeof PERSONAL_FIELDS)[number] | (typeof CONTACT_FIELDS)[number];
export type ProfileList = 'links' | 'emails';

/** A stored answer as the text its field shows. */
export function fieldText(personal: Record<string, unknown>, key: string): string {
  const v = personal[key];
  return typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '';
}

/** Whether the field's save button is enabled: the trimmed entry differs from what is stored. */
export const canSaveField = (stored: string, entry: string) => entry.trim() !== stored;

/** The answers to merge for a saved field; an empty one is removed. */
export function fieldPatch(key: string, entry: string): Record<string, string | undefined> {
  const v = entry.trim().slice(0, FIELD_MAX);
  return { [key]: v || undefined };
}

/** A stored list answer as its items (anything else stored there is read as no items). */
export function listItems(personal: Record<string, unknown>, key: string): string[] {
  const v = personal[key];
  return Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : [];
}

/** The list with the entry appended, or null when the entry is empty or already in it. */
export function listAdd(items: readonly string[], entry: string): string[] | null {
  const v = entry.trim().slice(0, LIST_ITEM_MAX);
  if (!v || items.includes(v)) return null;
  return [...items, v];
}

/** The answers to merge once an item is removed; an emptied list is removed. */
export function listRemovePatch(key: string, items: readonly string[], index: number): Record<string, string[] | undefined> {
  const next = items.filter((_, i) => i !== index);
  return { [key]: next.length ? next : undefined };
}

export interface AnswerLine {
  /** The key of the line's label. */
  label: string;
  /** The value as shown, or a key to look up when `key` is set. */
  value: string;
  key?: boolean;
}

const txt = (v: unknown) => (typeof v === 'string' ? v.trim() : typeof v === 'number' && Number.isFinite(v) ? String(v) : '');

function occupationName(field: string, lang: OccLang): string {
  const o = [...OCCUPATIONS, ...LAW_SUBFIELDS].find((x) => x.key === field);
  return o ? o.name[lang] : field;
}

const YES_NO_KEYS = ['employees', 'freelancers', 'pension', 'insurance'] as const;
const NOW_PAST_KEYS = ['digital', 'ads'] as const;

/** Those of a setup's answers that have a value, in the order the profile shows them. */
export function setupAnswerLines(setup: AcctSetup, lang: OccLang): AnswerLine[] {
  const out: AnswerLine[] = [];
  const put = (label: string, value: string, key = false) => {
    if (value) out.push({ label: 'x17acct.ans.' + label, value, key });
  };
  put('bizName', txt(setup.bizName));
  put('bizNo', txt(setup.bizNo));
  const role = txt(setup.role);
  if (role === 'other') put('role', txt(setup.roleOther) || 'acctForm.role.other', !txt(setup.roleOther));
  else if (role) put('role', 'acctForm.role.' + role, true);
  const field = txt(setup.field);
  if (field === OTHER_KEY) put('field', txt(setup.fieldOther) || occupationName(OTHER_KEY, lang));
  else if (field) put('field', occupationName(field, lang));
  const vat = txt(setup.vatRate);
  if (vat) put('vatRate', vat + '%');
  const banks = (setup.banks ?? []).map((b) => [b.name, b.branch, b.account].filter(Boolean).join(' '));
  if (banks.length) put('banks', banks.join(' · '));
  const cards = (setup.cards ?? []).map((c) => '••' + c.last4 + (c.issuer ? ' ' + c.issuer : ''));
  if (cards.length) put('cards', cards.join(' · '));
  const taxes = (setup.extraTaxes ?? []).map((x) => txt(typeof x === 'string' ? x : (x as { name?: unknown })?.name)).filter(Boolean);
  if (taxes.length) put('extraTaxes', taxes.join(' · '));
  for (const k of YES_NO_KEYS) {
    const v = setup[k];
    if (v === true || v === 'yes') put(k, 'x17acct.yes', true);
    else if (v === false || v === 'no') put(k, 'x17acct.no', true);
  }
  const cars = txt(setup.cars);
  if (cars) put('cars', cars);
  for (const k of NOW_PAST_KEYS) {
    const v = txt(setup[k]);
    if (v === 'now' || v === 'past' || v === 'no') put(k, 'acctForm.' + v, true);
    else if (v) put(k, v);
  }
  return out;
}
