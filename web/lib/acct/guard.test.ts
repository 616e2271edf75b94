import { afterEach, describe, expect, it, vi } from 'vitest';
import { initialState } from '../store/initial';
import { RecordStore, guardDecision } from '../store/core';
import { STATE_KEY, type KeyValueStore } from '../store/persist';
import { parseCurrent } from '../store/parse';
import { UndoStack } from '../store/undo';
import { setTranslate } from '../store/t';
import { translate } from '../i18n/state';
import { resetStorePlugins } from '../store/plugins';
import type { AppState, Category, SmartCard, Task } from '../store/types';
import { acctListByKey, acctBooks, acctFolders, createAcctCore, generalSupplierId } from './cores';
import {
  acctCanAddTask, acctCanHide, acctGuard, acctGuardCheck, acctItemDenyReason, acctSheet, acctText, closeAcct,
  registerAcctRoute, routeToAcct, subscribeAcct, tryNewAcct, type AcctOperation,
} from './guard';
import { installAcct } from './install';

let n = 0;
const ids = () => 'g' + ++n;

function world() {
  let s = initialState();
  s.categories.push({ id: 'plain', name: 'Mine', icon: 'list', order: 0, onHome: true } as Category);
  const r = createAcctCore(s, { mode: 'business', currency: 'ILS', country: 'IL', lang: 'en', now: new Date(2026, 5, 1), newId: ids, start: 1, period: 'bi' });
  s = r.state;
  const id = r.coreId;
  const key = (k: string) => acctListByKey(s, id, k)!.id;
  const tax = s.folders.find((c) => c.id.startsWith('acctt_vat_'))!;
  const task = (tid: string, listId: string): Task => ({ id: tid, categoryId: listId, text: tid, important: false, done: false, createdAt: '2026-06-01T00:00:00Z', order: 0 });
  s = { ...s, tasks: [...s.tasks, task('tn', key('notes')), task('tp', 'plain')] };
  s = { ...s, folders: [...s.folders, { id: 'pc', categoryId: 'plain', name: 'pc', order: 1, createdAt: '2026-06-01T00:00:00Z' }] };
  return { s, id, key, tax, books: acctBooks(s, id)!, folders: acctFolders(s, id) };
}

const W = world();
const { s: S } = W;

const mapIn = <K extends 'categories' | 'folders' | 'tasks' | 'groups' | 'cabinets' | 'cores'>(k: K, id: string, f: (r: never) => object) => (s: AppState): AppState => ({
  ...s,
  [k]: (s[k] as { id: string }[]).map((r) => (r.id === id ? { ...r, ...f(r as never) } : r)),
});
const add = <K extends 'categories' | 'folders' | 'tasks'>(k: K, rec: object) => (s: AppState): AppState => ({ ...s, [k]: [...(s[k] as object[]), rec] });
const drop = <K extends 'categories' | 'folders' | 'tasks' | 'cores' | 'cabinets'>(k: K, id: string) => (s: AppState): AppState => ({ ...s, [k]: (s[k] as { id: string }[]).filter((r) => r.id !== id) });
const settings = (f: (st: AppState['settings']) => object) => (s: AppState): AppState => ({ ...s, settings: { ...s.settings, ...f(s.settings) } });
const card = (id: string, categoryId: string, extra: Partial<SmartCard> = {}): SmartCard => ({ id, categoryId, name: id, order: 5, createdAt: '2026-06-02T00:00:00Z', ...extra });

describe('the structure guard', () => {
  const rows: [string, (s: AppState) => AppState, string | null][] = [
    ['the same document passes', (s) => s, null],
    ['renaming an accounting list is refused', mapIn('categories', W.key('bank'), () => ({ name: 'Bank X' })), 'list:' + W.key('bank')],
    ['changing the addition (and so the title) passes', mapIn('cores', W.id, (c: { acct: object }) => ({ name: 'Bookkeeping 2026 – Shop', acct: { ...c.acct, nameAdd: 'Shop' } })), null],
    ['renaming the core by hand is refused', mapIn('cores', W.id, () => ({ name: 'Mine' })), 'renameCore:' + W.id],
    ['changing the tax year is refused', mapIn('cores', W.id, (c: { acct: object }) => ({ acct: { ...c.acct, year: '2027' } })), 'acctFields:' + W.id],
    ['reordering the core children is refused', mapIn('cores', W.id, () => ({ listIds: ['plain'] })), 'coreChildren:' + W.id],
    ['renaming the books drawer is refused', mapIn('cabinets', W.books.id, () => ({ name: 'x' })), 'cabinet:' + W.books.id],
    ['removing the books drawer is refused', drop('cabinets', W.books.id), 'removeCabinet:' + W.books.id],
    ['reordering a folder’s lists is refused', mapIn('groups', W.folders[0].id, (g: { listIds: string[] }) => ({ listIds: [...g.listIds].reverse() })), 'group:' + W.folders[0].id],
    ['removing a list is refused', drop('categories', W.key('bank')), 'removeList:' + W.key('bank')],
    ['hiding a list (coreHidden) passes', mapIn('categories', W.key('bank'), () => ({ coreHidden: true })), null],
    ['adding a supplier card passes', add('folders', card('sup1', W.key('suppliers'), { acctKind: 'supplier' })), null],
    ['adding a plain card to the suppliers list is refused', add('folders', card('c1', W.key('suppliers'))), 'newCard:c1'],
    ['renaming a built-in tax card is refused', mapIn('folders', W.tax.id, () => ({ name: 'Tax!' })), 'taxCard:' + W.tax.id],
    ['removing the general supplier is refused', drop('folders', generalSupplierId(W.key('suppliers'))), 'removeTaxCard:' + generalSupplierId(W.key('suppliers'))],
    ['moving a tax card to another list is refused', mapIn('folders', W.tax.id, () => ({ categoryId: 'plain' })), 'moveCard:' + W.tax.id],
    ['moving a plain card in is refused', mapIn('folders', 'pc', () => ({ categoryId: W.key('suppliers') })), 'moveCardIn:pc'],
    ['adding a task to the notes list passes', add('tasks', { id: 'tx', categoryId: W.key('notes'), text: 'x', important: false, done: false, createdAt: '', order: 1 }), null],
    ['adding a task to the bank list is refused', add('tasks', { id: 'tx', categoryId: W.key('bank'), text: 'x', important: false, done: false, createdAt: '', order: 1 }), 'newTask:' + W.key('bank')],
    ['moving a task out of the notes list is refused', mapIn('tasks', 'tn', () => ({ categoryId: 'plain' })), 'moveTask:tn'],
    ['moving a task into the bank list is refused', mapIn('tasks', 'tp', () => ({ categoryId: W.key('bank') })), 'newTask:' + W.key('bank')],
    ['editing a notes task passes', mapIn('tasks', 'tn', () => ({ text: 'changed', done: true })), null],
    ['starring the core passes', (s) => settings((st) => ({ favOrder: [...(st.favOrder ?? []), 'q:' + W.id] }))(mapIn('cores', W.id, () => ({ starred: true }))(s)), null],
    ['starring the books drawer is refused', mapIn('cabinets', W.books.id, () => ({ starred: true })), 'cabinet:' + W.books.id],
    ['a favourites order naming the books drawer is refused', settings(() => ({ favOrder: ['k:' + W.books.id] })), 'fav:k:' + W.books.id],
    ['pinning an accounting list in the favourites is refused', settings(() => ({ favPins: ['c:' + W.key('bank')] })), 'fav:c:' + W.key('bank')],
    ['deleting the whole core passes', (s) => drop('cores', W.id)(s), null],
    ['a list with an accounting key outside every core is refused', add('categories', { id: 'stray', acctKey: 'bank', icon: 'x', order: 9, onHome: false }), 'newAcctListOutside:stray'],
    ['a copy of an accounting list is refused', add('categories', { id: 'cp', name: 'copy', copyOf: W.key('bank'), icon: 'x', order: 9, onHome: false }), 'duplicate:' + W.key('bank')],
    ['changes outside the core pass', mapIn('categories', 'plain', () => ({ name: 'Renamed' })), null],
  ];
  it.each(rows)('%s', (_name, change, reason) => {
    const next = change(S);
    expect(acctGuardCheck(S, next)).toBe(reason);
    expect(acctGuard(S, next)).toBe(reason ? S : next);
  });

  // Edits in place are judged from the replaced tasks alone; the same edit on
  // a reordered array takes the full index and must reach the same answer.
  const taskRows = rows.filter(([name]) => / task/.test(name));
  it.each(taskRows)('%s, also when the tasks were reordered', (_name, change, reason) => {
    const next = change(S);
    const reordered = { ...next, tasks: [...next.tasks].reverse() };
    expect(acctGuardCheck(S, reordered)).toBe(reason);
  });

  it('passes everything when there is no accounting core, and when the check itself fails', () => {
    const plain = initialState();
    expect(acctGuardCheck(plain, { ...plain, categories: [] })).toBeNull();
    const broken = { ...S, cabinets: null } as unknown as AppState;
    const next = mapIn('categories', W.key('bank'), () => ({ name: 'x' }))(S);
    expect(acctGuard(broken, next)).toBe(next);
  });

  it('plugs into the record store, which refuses the change', () => {
    installAcct();
    try {
      const next = mapIn('categories', W.key('bank'), () => ({ name: 'x' }))(S);
      expect(guardDecision(S, next)).toEqual({ ok: false, by: 'accounting', reason: 'list:' + W.key('bank') });
      expect(guardDecision(S, next, { system: true })).toEqual({ ok: true });
    } finally {
      resetStorePlugins();
    }
  });
});

describe('refusals in the record store', () => {
  it.each([
    ['en', "This action isn't available in a built-in core"],
    ['he', 'הפעולה הזו לא זמינה בליבה מובנית'],
  ])('a refused change stays out and shows the notice in %s', async (lang, text) => {
    vi.useFakeTimers();
    const data = new Map<string, string>();
    const storage: KeyValueStore = { getItem: async (k) => data.get(k) ?? null, setItem: async (k, v) => void data.set(k, v) };
    data.set(STATE_KEY, JSON.stringify({ ...S, settings: { ...S.settings, language: lang } }));
    installAcct();
    setTranslate((l, key, params, gender) => translate(l, key, params, gender));
    const store = new RecordStore({ storage, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
    try {
      await store.start();
      store.update(mapIn('categories', W.key('bank'), () => ({ name: 'Bank X' })));
      expect(store.getState().categories.find((c) => c.id === W.key('bank'))!.name).not.toBe('Bank X');
      await vi.advanceTimersByTimeAsync(0);
      expect(store.getSnapshot().notice?.text).toBe(text);
      store.update(mapIn('categories', W.key('notes'), () => ({ coreHidden: true })));
      expect(store.getState().categories.find((c) => c.id === W.key('notes'))!.coreHidden).toBe(true);
    } finally {
      store.dispose();
      setTranslate(null);
      vi.useRealTimers();
    }
  });
});

describe('what screens may offer', () => {
  const supCard = card('us', W.key('suppliers'), { acctKind: 'supplier' });
  const S2 = add('folders', supCard)(S);
  const ops: AcctOperation[] = ['star', 'pin', 'delete', 'rename', 'move'];
  it.each([
    ['the core', W.id, [null, null, null, 'builtin', 'builtin']],
    ['the books drawer', W.books.id, ['builtin', 'builtin', 'builtin', 'builtin', 'builtin']],
    ['an accounting list', W.key('bank'), ['builtin', 'builtin', 'builtin', 'builtin', 'builtin']],
    ['a built-in tax card', W.tax.id, ['builtin', 'builtin', 'builtin', 'builtin', 'builtin']],
    ['a user supplier card', 'us', ['acct', 'acct', null, null, 'acct']],
    ['a task in the notes list', 'tn', [null, null, null, null, 'acct']],
    ['a list outside', 'plain', [null, null, null, null, null]],
  ])('%s', (_n, id, want) => {
    expect(ops.map((op) => acctItemDenyReason(S2, id as string, op))).toEqual(want);
  });

  it('adding tasks and hiding', () => {
    expect(acctCanAddTask(S, W.key('notes'))).toBe(true);
    expect(acctCanAddTask(S, W.key('bank'))).toBe(false);
    expect(acctCanAddTask(S, 'plain')).toBe(true);
    expect(acctCanHide(S2, W.key('bank'))).toBe(true);
    expect(acctCanHide(S2, 'us')).toBe(true);
    expect(acctCanHide(S2, generalSupplierId(W.key('suppliers')))).toBe(false);
    expect(acctCanHide(S2, 'plain')).toBe(false);
  });

  it('household cores read the home variant of some texts', () => {
    const t = (k: string, p?: object) => k + (p ? JSON.stringify(p) : '');
    expect(acctText(t, 'coreType', 'home')).toBe('x17acct.coreTypeHome');
    expect(acctText(t, 'coreType', 'business')).toBe('x17acct.coreType');
    expect(acctText(t, 'later', 'home', { y: 1 })).toBe('x17acct.later{"y":1}');
  });

  it('routing to bookkeeping answers false without a host or when it fails', () => {
    expect(routeToAcct({ id: 'x' })).toBe(false);
    const off = registerAcctRoute(() => {
      throw new Error('x');
    });
    expect(routeToAcct({ id: 'x' })).toBe(false);
    off();
    const got = vi.fn(() => true);
    registerAcctRoute(got);
    expect(routeToAcct({ id: 'x' }, { source: 'drop' })).toBe(true);
    expect(got).toHaveBeenCalledWith({ id: 'x' }, { source: 'drop' });
    registerAcctRoute(null);
  });

  it('a new bookkeeping core opens the setup sheet', () => {
    const seen = vi.fn();
    const off = subscribeAcct(seen);
    tryNewAcct((k) => k, S, 'home', '2026');
    expect(acctSheet()).toEqual({ kind: 'setup', year: '2026', mode: 'home' });
    closeAcct();
    expect(seen).toHaveBeenLastCalledWith(null);
    off();
  });
});

afterEach(() => resetStorePlugins());
