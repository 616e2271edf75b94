// The list types and folder kits. A list's type decides what it holds.

import type { Category } from '../store/types';

export type ListKind = 'contact' | 'single' | 'finance' | 'purchase' | 'plain';
export type CardForm = 'client' | 'contact' | 'course';

export interface ListType {
  key: string;
  icon: string;
  kind: ListKind;
  form?: CardForm;
  fullForm?: boolean;
  income?: string[];
  expense?: string[];
}

const ECON_INCOME = ['salary', 'gift', 'other'];
const ECON_EXPENSE = [
  'food',
  'electricity',
  'water',
  'arnona',
  'vaad',
  'gifts',
  'restaurants',
  'entertainment',
  'trips',
  'car',
  'donation',
  'mortgage',
  'rent',
  'other',
];

export const LIST_TYPES: readonly ListType[] = [
  { key: 'clients', icon: 'id-card', kind: 'contact', form: 'client', fullForm: true },
  { key: 'leads', icon: 'funnel', kind: 'contact', form: 'client', fullForm: true },
  { key: 'patients', icon: 'heart-circle', kind: 'contact', form: 'contact', fullForm: true },
  { key: 'marketing', icon: 'megaphone', kind: 'plain' },
  { key: 'purchasing', icon: 'cart', kind: 'purchase' },
  { key: 'courses', icon: 'school', kind: 'contact', form: 'course', fullForm: true },
  { key: 'shopping', icon: 'bag-handle-outline', kind: 'plain' },
  { key: 'general', icon: 'list', kind: 'plain' },
  { key: 'econTrack', icon: 'calculator', kind: 'finance', income: ECON_INCOME, expense: ECON_EXPENSE },
  { key: 'newClient', icon: 'id-card', kind: 'single', form: 'client', fullForm: true },
  { key: 'newPatient', icon: 'heart-circle', kind: 'single', form: 'contact', fullForm: true },
  { key: 'newLead', icon: 'funnel', kind: 'single', form: 'client', fullForm: true },
];

export const SUPPLIER_CARD: ListType = { key: 'suppliers', icon: 'business', kind: 'contact', form: 'client', fullForm: true };

const TYPE_BY_KEY = new Map(LIST_TYPES.map((t) => [t.key, t]));

export const CARD_LIST_KEYS = ['clients', 'leads', 'patients'];
export const GENERAL_TASK_KEYS = CARD_LIST_KEYS;
export const UNLIMITED_KEYS = ['newClient', 'newPatient', 'newLead'];
export const REQUIRES_CATEGORY = LIST_TYPES.map((t) => t.key);
export const WANDERING_ICON = 'reader';
export const COPY_SUFFIX = ' copy';
export const BUSINESS_EXPENSE = [
  'other',
  'arnona',
  'water',
  'electricity',
  'rent',
  'employeeSalaries',
  'managerSalary',
  'suppliers',
  'insurance',
  'carMaintenance',
  'fuel',
  'marketingAds',
  'techServices',
];
export const BUSINESS_INCOME = ['other', 'privateClient', 'institutionalClient'];
export const EXTRA_LIST_ICONS = [
  'airplane-outline',
  'restaurant-outline',
  'barbell-outline',
  'book-outline',
  'car-outline',
  'paw-outline',
  'gift-outline',
  'musical-notes-outline',
  'film-outline',
  'camera-outline',
  'leaf-outline',
  'medical-outline',
  'cash-outline',
  'calendar-outline',
  'heart-outline',
  'happy-outline',
  'hammer-outline',
  'laptop-outline',
  'bulb-outline',
  'trophy-outline',
  'globe-outline',
  'cafe-outline',
  'shirt-outline',
  'key-outline',
  'star-outline',
];

type ListLike = Pick<Category, 'defaultKey'> | null | undefined;

export function listType(list: ListLike): ListType | undefined {
  const k = list?.defaultKey;
  if (!k) return undefined;
  if (k === 'suppliers') return SUPPLIER_CARD;
  return TYPE_BY_KEY.get(k);
}

export const isContactList = (l: ListLike) => listType(l)?.kind === 'contact';
export const isSingleCard = (l: ListLike) => listType(l)?.kind === 'single';
export const isPurchaseList = (l: ListLike) => listType(l)?.kind === 'purchase';
export const isFinanceList = (l: ListLike) => listType(l)?.kind === 'finance';
export const isPatientType = (key: string | undefined) => key === 'patients' || key === 'newPatient';
export const hasGeneralTasks = (l: ListLike) => !!l?.defaultKey && GENERAL_TASK_KEYS.includes(l.defaultKey);
export const requiresCategory = (l: ListLike) => !!l?.defaultKey && REQUIRES_CATEGORY.includes(l.defaultKey);
export const isWandering = (l: (ListLike & { isInbox?: boolean; id?: string }) | undefined) =>
  !!l && !listType(l) && !l.isInbox && l.id !== 'inbox' && l.defaultKey !== 'inbox';

export function cardTypeKey(key: string): string {
  if (key === 'newClient') return 'clients';
  if (key === 'newPatient') return 'patients';
  if (key === 'newLead') return 'leads';
  return key;
}

// Folder kits and the list types they bring.
export const BUILTIN_GROUPS: readonly { key: string; icon: string; lists: string[] }[] = [
  { key: 'business', icon: 'briefcase', lists: ['clients', 'leads', 'purchasing', 'marketing', 'econTrack', 'general'] },
  { key: 'clinic', icon: 'medkit', lists: ['patients', 'leads', 'purchasing', 'marketing', 'econTrack', 'general'] },
  { key: 'home', icon: 'home', lists: ['shopping', 'general', 'econTrack'] },
  { key: 'education', icon: 'school', lists: ['courses'] },
  { key: 'project', icon: 'construct', lists: ['purchasing', 'econTrack', 'general'] },
  { key: 'empty', icon: 'albums', lists: [] },
];
export const MINE = 'mine';

export function kitLists(key: string | undefined): string[] {
  return [...(BUILTIN_GROUPS.find((g) => g.key === key)?.lists ?? [])];
}

/** Icons of the list types, for kits that make their lists. */
export const LIST_ICONS: Record<string, string> = Object.fromEntries(LIST_TYPES.map((t) => [t.key, t.icon]));

export function defaultFinanceMode(kit: string | undefined): 'business' | 'personal' {
  return kit === 'business' || kit === 'clinic' || kit === 'project' ? 'business' : 'personal';
}
