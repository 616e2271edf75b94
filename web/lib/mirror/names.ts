// How organizer names become folder and file names of the cloud folder, and
// back, and how clashes inside one folder are resolved.

export const SIDE_DIR = '.tallora';
export const PRODUCT = 'Tallora';
/** The app language becomes the folder names' language only after this long. */
export const LANG_DELAY_MS = 3_600_000;
const NAME_MAX = 80;
const VARIANT_MAX = 499;

/** The mirror's trash folder, per language (the same names the host's trash removal accepts). */
export const TRASH_NAMES: Readonly<Record<string, string>> = {
  he: 'סל האשפה',
  en: 'Trash',
  ar: 'سلة المهملات',
  es: 'Papelera',
  ru: 'Корзина',
  zh: '垃圾桶',
  ja: 'ゴミ箱',
};

export const INSTANT_FILES_NAME = 'Instant Files';
export const INSTANT_FOLDERS_NAME = 'Instant Folders';

const nfc = (s: string): string => s.normalize('NFC');
/** The form names are compared in. */
export const foldName = (s: string): string => nfc(s).toLowerCase();

// Names the host refuses as a whole or before the first dot: the part before
// the first dot, trailing white space removed, is what the host looks at.
const RESERVED = /^(con|prn|aux|nul|conin\$|conout\$|com[0-9]|lpt[0-9])$/i;

/** True when the host would refuse this name as a device name. */
export function isReservedName(name: string): boolean {
  const dot = name.indexOf('.');
  const head = (dot < 0 ? name : name.slice(0, dot)).replace(/\s+$/u, '');
  return RESERVED.test(head);
}

/** One safe folder or file-name segment of a display name. */
export function safeSeg(name: string, fallback: string = PRODUCT): string {
  let s = nfc(String(name ?? ''));
  // eslint-disable-next-line no-control-regex
  s = s.replace(/[\\/:*?"<>|\u0000-\u001f\u007f]+/g, ' ');
  s = s.replace(/\s+/g, ' ').trim();
  s = s.replace(/^[.\s]+/, '').replace(/[.\s]+$/, '');
  const chars = [...s];
  if (chars.length > NAME_MAX) {
    let cut = chars.slice(0, NAME_MAX).join('');
    const sp = cut.lastIndexOf(' ');
    if (sp > 40) cut = cut.slice(0, sp);
    s = cut.trim().replace(/[.\s]+$/, '');
  }
  if (!s) return fallback;
  // The host refuses device names even with an extension after them: make
  // the head harmless by appending "_" to it.
  if (isReservedName(s)) {
    const dot = s.indexOf('.');
    s = dot < 0 ? s + '_' : s.slice(0, dot).replace(/\s+$/u, '') + '_' + s.slice(dot);
  }
  return s;
}

/** The file name a document's title wants. */
export function fileWant(title: string): string {
  const stem = String(title ?? '').replace(/\.pdf$/i, '');
  return safeSeg(stem, 'file') + '.pdf';
}

/** An organizer name read back from a folder or file name. */
export const nameFromFs = (name: string): string => name.replace(/:/g, '/');

function splitExt(name: string): [string, string] {
  const i = name.lastIndexOf('.');
  return i > 0 ? [name.slice(0, i), name.slice(i)] : [name, ''];
}

/** The n-th variant of a name: "Bills", "Bills (2)", "bill (3).pdf". */
export function variant(name: string, n: number, isFile = false): string {
  if (n < 2) return name;
  if (!isFile) return `${name} (${n})`;
  const [stem, ext] = splitExt(name);
  return `${stem} (${n})${ext}`;
}

/** True when `have` is `want` or one of its numbered variants (NFC, any case). */
export function nameMatches(have: string, want: string, isFile = false): boolean {
  const h = foldName(have);
  const w = foldName(want);
  if (h === w) return true;
  if (isFile) {
    const [hs, he] = splitExt(h);
    const [ws, we] = splitExt(w);
    if (he !== we) return false;
    return hs.startsWith(ws + ' (') && /^ \(\d+\)$/.test(hs.slice(ws.length));
  }
  return h.startsWith(w + ' (') && /^ \(\d+\)$/.test(h.slice(w.length));
}

export function joinPath(dir: string, name: string): string {
  return dir ? dir + '/' + name : name;
}
export function parentOf(path: string): string {
  const i = path.lastIndexOf('/');
  return i < 0 ? '' : path.slice(0, i);
}
export function baseOf(path: string): string {
  return path.slice(path.lastIndexOf('/') + 1);
}
export function depthOf(path: string): number {
  return path ? path.split('/').length : 0;
}
/** True when `path` is `dir` or lies inside it. */
export function isUnder(path: string, dir: string): boolean {
  return path === dir || path.startsWith(dir + '/');
}

/**
 * Picks names inside folders for one pass: a name given once is taken for the
 * rest of the pass, and names present in the folder are avoided.
 */
export class NameTaker {
  private readonly taken = new Map<string, Set<string>>();
  constructor(
    private readonly present: (dir: string) => Iterable<string>,
    private readonly now: number,
  ) {}

  private set(dir: string): Set<string> {
    let s = this.taken.get(dir);
    if (!s) {
      s = new Set();
      if (!dir) s.add(foldName(SIDE_DIR));
      this.taken.set(dir, s);
    }
    return s;
  }

  isTaken(dir: string, name: string): boolean {
    return this.set(dir).has(foldName(name));
  }

  take(dir: string, name: string): void {
    this.set(dir).add(foldName(name));
  }

  /** The name for an item wanting `want` in `dir`; `current` is its own name there, if any. */
  pick(dir: string, want: string, isFile: boolean, current?: string | null): string {
    const taken = this.set(dir);
    if (current && nameMatches(current, want, isFile) && !taken.has(foldName(current))) {
      taken.add(foldName(current));
      return current;
    }
    const here = new Set<string>();
    for (const n of this.present(dir)) here.add(foldName(n));
    for (let n = 1; n <= VARIANT_MAX; n++) {
      const v = variant(want, n, isFile);
      const k = foldName(v);
      if (!taken.has(k) && !here.has(k)) {
        taken.add(k);
        return v;
      }
    }
    const v = variant(want, this.now % 100_000, isFile);
    taken.add(foldName(v));
    return v;
  }
}

export interface LangRecord {
  nameLang?: string;
  pendLang?: string;
  pendAt?: number;
}

/** The folder names' language: a new app language takes over only after an hour. */
export function folderLang(rec: LangRecord | null | undefined, appLang: string, now: number): { lang: string; rec: LangRecord; next: number | null } {
  const r: LangRecord = { ...(rec ?? {}) };
  if (!r.nameLang) return { lang: appLang, rec: { nameLang: appLang }, next: null };
  if (appLang === r.nameLang) return { lang: appLang, rec: { nameLang: appLang }, next: null };
  if (r.pendLang !== appLang || typeof r.pendAt !== 'number') {
    r.pendLang = appLang;
    r.pendAt = now;
  }
  if (now - r.pendAt! >= LANG_DELAY_MS) return { lang: appLang, rec: { nameLang: appLang }, next: null };
  return { lang: r.nameLang, rec: r, next: r.pendAt! + LANG_DELAY_MS };
}
