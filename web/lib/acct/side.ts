// Bookkeeping answers of a user that belong to no single document: the setup
// of each accounting core, personal answers and the user's own classes.
// Kept per user in local storage; every key carries a stamp so that copies
// from other devices merge key by key.
import { useSyncExternalStore } from 'react';
import { emptySetup, type AcctSetup } from './cores';
import { ledgerDb } from './ledger';

export const SIDE_KEY_PREFIX = 'tallora.acct.side.v1:';
export const SIDE_SAVE_MS = 300;
export const CLASS_NAME_MAX = 60;

export interface AcctClass {
  id: string;
  coreId: string;
  side: 'biz' | 'home';
  dir: 'inc' | 'exp' | 'off';
  name: string;
  createdAt: string;
  /** On a switched-off mark: the built-in class it hides. */
  off?: string;
  [key: string]: unknown;
}

export type SavedSetup = AcctSetup & { updatedAt?: string };

export interface AcctSide {
  v: 1;
  setups: Record<string, SavedSetup>;
  personal: Record<string, unknown>;
  classes: AcctClass[];
  stamps: Record<string, string>;
  updatedAt?: string;
}

export interface SideStorage {
  getItem(key: string): string | null | Promise<string | null>;
  setItem(key: string, value: string): void | Promise<void>;
}

export const emptySide = (): AcctSide => ({ v: 1, setups: {}, personal: {}, classes: [], stamps: {} });
export const sideKey = (uid: string) => SIDE_KEY_PREFIX + uid;

// ---- normal form, stamps and merge

const sortKeys = <V>(m: Record<string, V> | undefined): Record<string, V> => {
  const out: Record<string, V> = {};
  for (const k of Object.keys(m ?? {}).sort()) out[k] = (m as Record<string, V>)[k];
  return out;
};

const classOrder = (a: AcctClass, b: AcctClass) =>
  a.createdAt < b.createdAt ? -1 : a.createdAt > b.createdAt ? 1 : a.id < b.id ? -1 : a.id > b.id ? 1 : 0;

export function normSide(side: AcctSide): AcctSide {
  const out: AcctSide = {
    v: 1,
    setups: sortKeys(side.setups),
    personal: sortKeys(side.personal),
    classes: [...(side.classes ?? [])].sort(classOrder),
    stamps: sortKeys(side.stamps),
  };
  if (side.updatedAt) out.updatedAt = side.updatedAt;
  return out;
}

export const sameSide = (a: AcctSide, b: AcctSide) => JSON.stringify(normSide(a)) === JSON.stringify(normSide(b));

/** A side record from text, or null unless it is version 1 with setups. */
export function parseSide(text: string | null | undefined): AcctSide | null {
  if (typeof text !== 'string' || !text) return null;
  let v: unknown;
  try {
    v = JSON.parse(text);
  } catch {
    return null;
  }
  const s = v as Partial<AcctSide> | null;
  if (!s || typeof s !== 'object' || s.v !== 1 || !s.setups || typeof s.setups !== 'object' || Array.isArray(s.setups)) return null;
  const obj = (x: unknown) => (x && typeof x === 'object' && !Array.isArray(x) ? (x as Record<string, never>) : {});
  const out: AcctSide = {
    v: 1,
    setups: obj(s.setups),
    personal: obj(s.personal),
    classes: Array.isArray(s.classes) ? s.classes.filter((c): c is AcctClass => !!c && typeof c === 'object' && typeof c.id === 'string') : [],
    stamps: obj(s.stamps),
  };
  if (typeof s.updatedAt === 'string') out.updatedAt = s.updatedAt;
  return out;
}

interface Entry {
  stamp: string;
  value: unknown;
}
type Part = 'setup' | 'personal' | 'class';

function entries(side: AcctSide, part: Part): Map<string, unknown> {
  const m = new Map<string, unknown>();
  if (part === 'setup') for (const [k, v] of Object.entries(side.setups)) m.set(k, v);
  else if (part === 'personal') for (const [k, v] of Object.entries(side.personal)) m.set(k, v);
  else for (const c of side.classes) m.set(c.id, c);
  return m;
}

const json = (v: unknown) => (v === undefined ? '' : JSON.stringify(v));
const PARTS: Part[] = ['setup', 'personal', 'class'];

function stampKeys(side: AcctSide, part: Part): string[] {
  const p = part + ':';
  return Object.keys(side.stamps).filter((k) => k.startsWith(p)).map((k) => k.slice(p.length));
}

/** Stamps every setup, answer and class whose value differs between old and next. */
export function stampChanges(old: AcctSide, next: AcctSide, now: number): AcctSide {
  const stamps = { ...next.stamps };
  let any = false;
  for (const part of PARTS) {
    const a = entries(old, part);
    const b = entries(next, part);
    for (const k of new Set([...a.keys(), ...b.keys()])) {
      if (json(a.get(k)) === json(b.get(k))) continue;
      any = true;
      const sk = part + ':' + k;
      const prev = Date.parse(old.stamps[sk] ?? '');
      const t = Number.isFinite(prev) && prev >= now ? prev + 1 : now;
      stamps[sk] = new Date(t).toISOString();
    }
  }
  if (!any) return next;
  return { ...next, stamps, updatedAt: new Date(now).toISOString() };
}

/**
 * Merges a copy from another device into local: per key the later stamp wins,
 * equal stamps go to the larger JSON text. A key gone on one side but stamped
 * there is a deletion and wins like any other change.
 */
export function mergeSide(local: AcctSide, remote: AcctSide): AcctSide {
  const out: AcctSide = { v: 1, setups: { ...local.setups }, personal: { ...local.personal }, classes: [...local.classes], stamps: { ...local.stamps } };
  const classIdx = new Map(out.classes.map((c, i) => [c.id, i] as const));
  const removedClasses = new Set<string>();
  for (const part of PARTS) {
    const lv = entries(local, part);
    const rv = entries(remote, part);
    const keys = new Set([...lv.keys(), ...stampKeys(local, part), ...rv.keys(), ...stampKeys(remote, part)]);
    for (const k of keys) {
      const sk = part + ':' + k;
      const ls = local.stamps[sk] ?? '';
      const rs = remote.stamps[sk] ?? '';
      const l: Entry = { stamp: ls, value: lv.get(k) };
      const r: Entry = { stamp: rs, value: rv.get(k) };
      const remoteWins = rs !== ls ? rs > ls : json(r.value) > json(l.value);
      if (!remoteWins) continue;
      if (rs) out.stamps[sk] = rs;
      if (part === 'setup') {
        if (r.value === undefined) delete out.setups[k];
        else out.setups[k] = r.value as SavedSetup;
      } else if (part === 'personal') {
        if (r.value === undefined) delete out.personal[k];
        else out.personal[k] = r.value;
      } else if (r.value === undefined) removedClasses.add(k);
      else if (classIdx.has(k)) out.classes[classIdx.get(k)!] = r.value as AcctClass;
      else {
        classIdx.set(k, out.classes.length);
        out.classes.push(r.value as AcctClass);
      }
    }
  }
  if (removedClasses.size) out.classes = out.classes.filter((c) => !removedClasses.has(c.id));
  const lu = local.updatedAt ?? '';
  const ru = remote.updatedAt ?? '';
  const u = lu > ru ? lu : ru;
  if (u) out.updatedAt = u;
  return sameSide(out, local) ? local : out;
}

// ---- the current user's record

let storage: SideStorage | null = typeof localStorage !== 'undefined' ? localStorage : null;
let clock: () => number = Date.now;
let uid: string | null = null;
let record: AcctSide = emptySide();
let editedSinceBind = false;
let loading: Promise<void> = Promise.resolve();
let saveTimer: ReturnType<typeof setTimeout> | null = null;
let saveFor: string | null = null;
const listeners = new Set<() => void>();

/** Where the record is kept and which clock stamps it (tests, or a host store). */
export function configureAcctSide(o: { storage?: SideStorage | null; now?: () => number }): void {
  if (o.storage !== undefined) storage = o.storage;
  if (o.now) clock = o.now;
}

function tell(): void {
  for (const l of [...listeners]) {
    try {
      l();
    } catch {
      // One failing listener must not stop the others.
    }
  }
}

// Set when the last write failed: the page-close flush tries once more.
let unsaved = false;

function writeNow(forUid: string, side: AcctSide): void {
  const failed = () => {
    if (uid === forUid) unsaved = true;
  };
  try {
    unsaved = false;
    const r = storage?.setItem(sideKey(forUid), JSON.stringify(normSide(side)));
    if (r && typeof (r as Promise<void>).catch === 'function') (r as Promise<void>).catch(failed);
  } catch {
    // Kept in memory; written again with the next change or at page close.
    failed();
  }
}

/** Writes a pending or failed save at once (a user switch, or the page closing). */
export function flushAcctSide(): void {
  if (!saveTimer && !unsaved) return;
  if (saveTimer) clearTimeout(saveTimer);
  saveTimer = null;
  if (saveFor && saveFor === uid) writeNow(saveFor, record);
}

function scheduleSave(): void {
  if (!uid) return;
  if (saveTimer) clearTimeout(saveTimer);
  saveFor = uid;
  saveTimer = setTimeout(() => {
    saveTimer = null;
    if (saveFor === uid && uid) writeNow(uid, record);
  }, SIDE_SAVE_MS);
}

function setRecord(next: AcctSide): void {
  record = next;
  scheduleSave();
  tell();
}

function change(fn: (side: AcctSide) => AcctSide): void {
  const next = fn(record);
  if (next === record || sameSide(next, record)) return;
  editedSinceBind = true;
  setRecord(stampChanges(record, next, clock()));
}

export function bindAcctSide(newUid: string): Promise<void> {
  if (newUid === uid) return loading;
  flushAcctSide();
  uid = newUid;
  record = emptySide();
  editedSinceBind = false;
  tell();
  const forUid = newUid;
  loading = (async () => {
    let text: string | null = null;
    try {
      text = (await storage?.getItem(sideKey(forUid))) ?? null;
    } catch {
      text = null;
    }
    if (uid !== forUid) return;
    const stored = parseSide(text);
    if (!stored) return;
    // Changes made while the stored copy was read are stamped later and win.
    record = editedSinceBind ? mergeSide(stored, record) : stored;
    if (editedSinceBind) scheduleSave();
    tell();
  })();
  return loading;
}

/** Lets go of uid's record without saving it (its data is being wiped); another user's binding stays. */
export function unbindAcctSide(forUid: string): void {
  if (!forUid || forUid !== uid) return;
  if (saveTimer) clearTimeout(saveTimer);
  saveTimer = null;
  saveFor = null;
  unsaved = false;
  uid = null;
  record = emptySide();
  editedSinceBind = false;
  loading = Promise.resolve();
  tell();
}

export const getAcctSide = () => record;
export function subscribeAcctSide(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
export const useAcctSide = () => useSyncExternalStore(subscribeAcctSide, getAcctSide, getAcctSide);
export async function acctSideOf(forUid: string): Promise<AcctSide | null> {
  if (forUid !== uid) return null;
  await loading;
  return forUid === uid ? record : null;
}
export const acctSideNow = (forUid: string) => (forUid === uid ? record : null);

// ---- setups

export const setupOf = (coreId: string): SavedSetup => record.setups[coreId] ?? emptySetup(coreId);

const YES_NO = ['employees', 'freelancers', 'pension', 'insurance', 'reminders'];
const AS_GIVEN = ['cars', 'digital', 'ads'];

/** The setup's answers as texts for the ledger profile. */
export function answersOf(setup: AcctSetup): Record<string, string> {
  const out: Record<string, string> = {};
  for (const k of YES_NO) {
    const v = setup[k];
    if (v === true || v === 'yes') out[k] = 'yes';
    else if (v === false || v === 'no') out[k] = 'no';
  }
  for (const k of AS_GIVEN) {
    const v = setup[k];
    if (v !== undefined && v !== null && String(v) !== '') out[k] = String(v);
  }
  return out;
}

const text = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : undefined);

/** The ledger profile a setup gives. */
export function profileOfSetup(setup: AcctSetup): Record<string, unknown> {
  const role = text(setup.role) === 'other' ? text(setup.roleOther) ?? 'other' : text(setup.role);
  const field = text(setup.field) === 'other' ? text(setup.fieldOther) ?? 'other' : text(setup.field);
  const banks = (setup.banks ?? []).map((b) => ({ id: b.id, name: b.name, branch: b.branch, account: b.account }));
  const p: Record<string, unknown> = {
    coreId: setup.coreId,
    bizName: text(setup.bizName),
    bizNo: text(setup.bizNo),
    role,
    vatRate: setup.vatRate,
    field,
    banks,
    bankName: banks[0]?.name,
    cards: (setup.cards ?? []).map((c) => ({ last4: c.last4, issuer: c.issuer, bankId: c.bankId })),
    extraTaxes: (setup.extraTaxes ?? []).map((t) => ({ name: typeof t === 'string' ? t : (t as { name?: string })?.name })),
    answers: answersOf(setup),
  };
  for (const k of Object.keys(p)) if (p[k] === undefined) delete p[k];
  return p;
}

export const setupProfile = (coreId: string) => profileOfSetup(setupOf(coreId));

export function saveSetup(setup: AcctSetup, extra: Record<string, unknown> = {}): void {
  const saved: SavedSetup = { ...setup, updatedAt: new Date(clock()).toISOString() };
  change((s) => ({ ...s, setups: { ...s.setups, [setup.coreId]: saved } }));
  try {
    ledgerDb()?.putProfile({ ...extra, ...profileOfSetup(saved), coreId: setup.coreId });
  } catch {
    // The profile follows at the next save; the setup itself is kept.
  }
}

export function editStaff(coreId: string, fn: (setup: SavedSetup) => AcctSetup): void {
  const cur = setupOf(coreId);
  const next = fn(cur);
  if (next && next !== cur) saveSetup(next);
}

export function savePersonal(answers: Record<string, unknown>): void {
  change((s) => {
    const personal = { ...s.personal };
    for (const [k, v] of Object.entries(answers)) {
      if (v === undefined) delete personal[k];
      else personal[k] = v;
    }
    return { ...s, personal };
  });
}

// ---- classes

const markId = (coreId: string, classId: string) => `off:${coreId}:${classId}`;
const isMark = (c: AcctClass) => c.dir === 'off' || c.off !== undefined;
const cleanName = (name: unknown) => String(name ?? '').trim().slice(0, CLASS_NAME_MAX).trim();

export const classesOf = (coreId: string, side: 'biz' | 'home', dir: 'inc' | 'exp') =>
  record.classes.filter((c) => !isMark(c) && c.coreId === coreId && c.side === side && c.dir === dir);
export const userClassesOf = (coreId: string) => record.classes.filter((c) => !isMark(c) && c.coreId === coreId);
export const hiddenClasses = (coreId: string) => new Set(record.classes.filter((c) => isMark(c) && c.coreId === coreId && c.off).map((c) => c.off!));

export function setClassShown(coreId: string, classId: string, shown: boolean): void {
  const id = markId(coreId, classId);
  change((s) => {
    const has = s.classes.some((c) => c.id === id);
    if (shown) return has ? { ...s, classes: s.classes.filter((c) => c.id !== id) } : s;
    if (has) return s;
    const mark: AcctClass = { id, coreId, side: 'biz', dir: 'off', name: '', off: classId, createdAt: new Date(clock()).toISOString() };
    return { ...s, classes: [...s.classes, mark] };
  });
}

let classSeq = 0;
const newClassId = () => 'cls' + clock().toString(36) + (++classSeq).toString(36) + Math.random().toString(36).slice(2, 7);

export function addUserClass(c: Partial<AcctClass> & Pick<AcctClass, 'coreId' | 'side' | 'dir' | 'name'>): AcctClass | null {
  const name = cleanName(c.name);
  if (!name || c.dir === 'off') return null;
  const cls: AcctClass = { ...c, id: c.id || newClassId(), name, createdAt: c.createdAt || new Date(clock()).toISOString() } as AcctClass;
  if (record.classes.some((x) => x.id === cls.id)) return null;
  change((s) => ({ ...s, classes: [...s.classes, cls] }));
  return cls;
}

export function renameUserClass(id: string, name: string): void {
  const n = cleanName(name);
  if (!n) return;
  change((s) => ({ ...s, classes: s.classes.map((c) => (c.id === id && !isMark(c) ? { ...c, name: n } : c)) }));
}

export function removeUserClass(id: string): void {
  change((s) => ({ ...s, classes: s.classes.filter((c) => c.id !== id && c.off !== id) }));
}

/** Carries a core's classes and setup into the core of the next tax year. */
export function carryClasses(fromCoreId: string, toCoreId: string): void {
  const suffix = '~' + toCoreId.slice(-4);
  change((s) => {
    const have = new Set(s.classes.map((c) => c.id));
    const mine = s.classes.filter((c) => c.coreId === fromCoreId);
    const map = new Map<string, string>();
    for (const c of mine) if (!isMark(c)) map.set(c.id, c.id + suffix);
    const added: AcctClass[] = [];
    for (const c of mine) {
      let n: AcctClass;
      if (isMark(c)) {
        const target = c.off ? map.get(c.off) ?? c.off : '';
        n = { ...c, id: markId(toCoreId, target), coreId: toCoreId, off: target };
      } else n = { ...c, id: map.get(c.id)!, coreId: toCoreId };
      if (!have.has(n.id)) {
        have.add(n.id);
        added.push(n);
      }
    }
    let setups = s.setups;
    const from = s.setups[fromCoreId];
    if (from && !s.setups[toCoreId]) setups = { ...s.setups, [toCoreId]: { ...from, coreId: toCoreId, updatedAt: new Date(clock()).toISOString() } };
    return added.length || setups !== s.setups ? { ...s, classes: [...s.classes, ...added], setups } : s;
  });
}

// ---- the mirror's side file

export const exportAcctSide = (forUid: string): string | null => (forUid === uid ? JSON.stringify(normSide(record)) : null);

/** Merges a copy read from elsewhere into the current user's record; whether it changed. */
export function applyAcctSide(other: AcctSide, forUid: string): boolean {
  if (forUid !== uid || !other) return false;
  const merged = mergeSide(record, other);
  if (merged === record) return false;
  setRecord(merged);
  return true;
}

export function importAcctSide(textIn: string, forUid: string): boolean {
  const other = parseSide(textIn);
  return other ? applyAcctSide(other, forUid) : false;
}

/** Forgets the bound user (tests, sign-out). */
export function resetAcctSide(): void {
  if (saveTimer) clearTimeout(saveTimer);
  saveTimer = null;
  unsaved = false;
  uid = null;
  record = emptySide();
  editedSinceBind = false;
  loading = Promise.resolve();
  tell();
}
