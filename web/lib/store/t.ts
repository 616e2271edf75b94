// The one place the store turns translation keys into text. The translation
// tables install the real lookup with setTranslate; until then the store's own
// messages fall back to their English texts and other keys show as themselves.

export type Params = Record<string, string | number>;
export type Translate = (lang: string, key: string, params?: Params, gender?: string) => string;

/** English texts of the keys the store itself shows. */
export const STORE_TEXTS: Record<string, string> = {
  'x17acct.lockedAction': "This action isn't available in a built-in core",
  'share.ownerOnlyDeleteShort': 'Only the person who shared it can delete it',
  'share.ownerOnlyMove': 'Only the person who shared the folder can add lists to it or remove lists from it',
  'share.viewOnlyBlocked': 'Shared with you as view only – it can’t be changed',
  'x171e.saveTitle': 'Changes not saved',
  'x171e.saveBody':
    'We couldn’t save your latest changes on this device. There may not be enough free space. Tallora will keep trying – please free up space before closing it.',
  'x171e.loadTitle': 'Saved data could not be read',
  'x171e.loadBody':
    'We couldn’t read the data saved on this device. It has not been deleted. Close Tallora and open it again. If this keeps happening: {{email}}',
  'x98.gotIt': 'Got it',
  'x98.recurInTitle': 'The list’s reminder settings',
  'x98.recurInBody': 'The task now has the recurring reminder list’s reminder settings.',
  'x145a.dupTitle': 'Name already exists',
  'x145a.dupBody': 'This name already exists. We recommend giving different items different names',
  'defaultCategories.inbox': 'Instant',
  'builtinGroups.mine.name': 'Folder',
  'defaultCategories.clients': 'Clients',
  'defaultCategories.leads': 'Leads',
  'defaultCategories.patients': 'Patients',
  'defaultCategories.marketing': 'Marketing',
  'defaultCategories.purchasing': 'Purchasing',
  'defaultCategories.courses': 'Courses',
  'defaultCategories.shopping': 'Shopping',
  'defaultCategories.general': 'General',
  'defaultCategories.econTrack': 'Income and expenses',
  'defaultCategories.newClient': 'New client',
  'defaultCategories.newLead': 'New lead',
  'defaultCategories.newPatient': 'New patient',
  'builtinGroups.business.name': 'Business',
  'builtinGroups.clinic.name': 'Clinic',
  'builtinGroups.home.name': 'Home',
  'builtinGroups.education.name': 'Education',
  'builtinGroups.project.name': 'Project',
  'x167a.drawersN': '{{count}} drawers',
  'x99a.fieldsN': '{{count}} folders',
  'x99a.listsN': '{{count}} lists',
  'x99a.tasksN': '{{count}} tasks',
  'x99a.cardsN': '{{count}} cards',
  'x99a.and': ' and ',
  'x99a.total': 'Total: {{items}}',
};

/** The seven languages the program is written in. */
export const LANGS = ['he', 'en', 'zh', 'es', 'ar', 'ru', 'ja'] as const;
export const RTL_LANGS = new Set(['he', 'ar']);

function fill(text: string, params?: Params): string {
  if (!params) return text;
  return text.replace(/\{\{(\w+)\}\}/g, (m, name: string) => (name in params ? String(params[name]) : m));
}

const fallback: Translate = (_lang, key, params) => fill(STORE_TEXTS[key] ?? key, params);
let current: Translate = fallback;
let installed = false;

export function setTranslate(fn: Translate | null): void {
  current = fn ?? fallback;
  installed = !!fn;
}
/** True once the real translation tables are installed. */
export function hasTranslations(): boolean {
  return installed;
}
export function translate(lang: string, key: string, params?: Params, gender?: string): string {
  try {
    const s = current(lang, key, params, gender);
    return typeof s === 'string' && s !== '' ? s : fallback(lang, key, params);
  } catch {
    return fallback(lang, key, params);
  }
}
