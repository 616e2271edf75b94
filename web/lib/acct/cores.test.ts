import { describe, expect, it, vi } from 'vitest';
import { initialState } from '../store/initial';
import {
  acctBundleRestored,
  acctCoreOf,
  acctCoreTitle,
  acctDisplayName,
  acctFolders,
  acctListByKey,
  acctNameFor,
  acctPeriodListFor,
  acctTrashIdOf,
  acctWritable,
  addBank,
  addCard,
  addSupplierCard,
  countryDefaults,
  countryOfZone,
  createAcctCore,
  deleteAcctCore,
  emptySetup,
  ensureStaffList,
  isAcctBuiltin,
  nextYearCore,
  nextYearOffer,
  onAcctBundleRestored,
  periodMonths,
  periodSpecs,
  reportReminderTasks,
  restoreAcctBundle,
  sanitizeIssuer,
  supplierOrder,
  syncStaffCards,
  uniqueNameAdd,
  cleanBizNo,
  removeBank,
  dropStaff,
  putStaff,
} from './cores';
import type { AppState } from '../store/types';

let counter = 0;
const ids = () => () => 'i' + ++counter;

function make(extra: Partial<Parameters<typeof createAcctCore>[1]> = {}, s: AppState = initialState()) {
  return createAcctCore(s, { mode: 'business', currency: 'ILS', country: 'IL', lang: 'en', now: new Date(2026, 5, 1), newId: ids(), start: 1, period: 'bi', ...extra });
}

const keysOf = (s: AppState, folderId: string) => s.groups.find((g) => g.id === folderId)!.listIds.map((id) => s.categories.find((l) => l.id === id)!.acctKey);

describe('the shape of a new accounting core', () => {
  it('a business core for 2026 with two-month periods has 10, 10 and 7 lists', () => {
    const { state, coreId } = make();
    const [docs, exp, inc] = acctFolders(state, coreId);
    expect(keysOf(state, docs.id)).toEqual(['bizdocs', 'reports', 'recent', 'bank', 'transfers', 'cards', 'payslips', 'pension', 'general', 'notes']);
    expect(keysOf(state, exp.id)).toEqual(['expAll', 'exp:1-2', 'exp:3-4', 'exp:5-6', 'exp:7-8', 'exp:9-10', 'exp:11-12', 'taxes', 'suppliers', 'staff']);
    expect(keysOf(state, inc.id)).toHaveLength(7);
    expect(exp.lockedIds).toEqual(exp.listIds);
    const core = state.cores![0];
    expect(core).toMatchObject({ name: 'Bookkeeping 2026', builtinKey: 'acct', order: -1, groupIds: [], listIds: [] });
    expect(state.cabinets[0]).toMatchObject({ name: 'Books Manager 2026', builtinKey: 'acct:books', order: 0 });
    const orders = state.categories.filter((l) => l.acctKey).map((l) => l.order);
    expect(orders[0]).toBe(1);
    expect(orders).toEqual([...orders].sort((a, b) => a - b));
  });

  it('a GB core made in March 2027 belongs to tax year 2026/27 and its first quarter is April to June', () => {
    const { state, coreId } = createAcctCore(initialState(), { mode: 'business', currency: 'GBP', country: 'GB', lang: 'en', now: new Date(2027, 2, 10), period: 'quarter', newId: ids() });
    expect(state.cores![0].acct).toMatchObject({ year: '2026/27', start: 4 });
    expect(periodMonths('q1', 4)).toEqual([4, 5, 6]);
    expect(periodMonths('q4', 4)).toEqual([1, 2, 3]);
    expect(acctPeriodListFor(state, coreId, 'exp', '2027-02-03T10:00:00.000Z')!.acctKey).toBe('exp:q4');
  });

  it.each([
    ['business', 'IL', ['income', 'vat', 'ni', 'municipal', 'signage']],
    ['business', 'US', ['income', 'vat']],
    ['home', 'IL', ['income', 'ni', 'municipal']],
    ['home', 'GB', ['income']],
  ] as const)('%s core in %s gets tax cards %j', (mode, country, want) => {
    const { state, coreId } = make({ mode, country });
    const taxes = acctListByKey(state, coreId, 'taxes')!;
    const cards = state.folders.filter((f) => f.categoryId === taxes.id);
    expect(cards.map((c) => c.id.split('_')[1])).toEqual(want);
    expect(cards.every((c) => c.acctKind === 'tax' && c.id.startsWith('acctt_'))).toBe(true);
    const sup = acctListByKey(state, coreId, 'suppliers')!;
    expect(state.folders.find((f) => f.categoryId === sup.id)).toMatchObject({ id: 'accts_general_' + sup.id, order: -1, name: 'General supplier' });
  });

  it('a home core has monthly periods, its own document order and no staff list', () => {
    const { state, coreId } = make({ mode: 'home', period: undefined });
    const [docs, exp] = acctFolders(state, coreId);
    expect(keysOf(state, docs.id).at(-1)).toBe('recent');
    expect(keysOf(state, exp.id)).not.toContain('staff');
    expect(keysOf(state, exp.id).filter((k) => k!.startsWith('exp:'))).toHaveLength(12);
    expect(state.cores![0].name).toBe('Full Household Management 2026');
    expect(acctDisplayName(state, acctListByKey(state, coreId, 'reports')!.id, 'en')).toBe('Reports');
  });

  it('a combined core has business and home sums lists', () => {
    const { state, coreId } = make({ mode: 'combined' });
    const [, exp, inc] = acctFolders(state, coreId);
    expect(keysOf(state, exp.id).slice(0, 3)).toEqual(['expAll', 'exp:biz', 'exp:home']);
    expect(keysOf(state, inc.id).slice(0, 3)).toEqual(['incAll', 'inc:biz', 'inc:home']);
  });

  it('period keys follow the start month', () => {
    expect(periodSpecs('bi', 4)).toEqual(['4-5', '6-7', '8-9', '10-11', '12-1', '2-3']);
    expect(periodSpecs('month', 7).slice(0, 3)).toEqual(['7', '8', '9']);
  });
});

describe('names of accounting records', () => {
  it.each([
    ['exp:biz', 'Business'],
    ['inc:q3', 'Quarter 3-2026'],
    ['exp:3-4', 'Months 3-4-2026'],
    ['inc:11', 'Month 11-2026'],
    ['tax:vat', 'VAT'],
    ['notes', 'Notes 2026'],
    ['unknownKey', 'unknownKey'],
  ])('%s', (key, want) => expect(acctNameFor(key, '2026', 'en')).toBe(want));

  it('a second home core of the same year gets the copy addition', () => {
    const first = make({ mode: 'home' });
    expect(uniqueNameAdd(first.state, '2026', '', 'home')).toBe('{copy}');
    expect(uniqueNameAdd(first.state, '2026', '', 'business')).toBeUndefined();
    const second = make({ mode: 'home' }, first.state);
    const acct = second.state.cores!.find((c) => c.id === second.coreId)!.acct as { nameAdd: string; mode: 'home'; year: string };
    expect(acct.nameAdd).toBe('{copy}');
    expect(acctCoreTitle(acct, 'en')).toBe('Full Household Management 2026 – copy');
    expect(acctCoreTitle(acct, 'he')).toBe('ניהול משק בית מלא 2026 – עותק');
    const third = make({ mode: 'home' }, second.state);
    expect((third.state.cores!.find((c) => c.id === third.coreId)!.acct as { nameAdd: string }).nameAdd).toBe('{copy} 2');
  });

  it('built-in records and writable lists', () => {
    const { state, coreId } = make();
    const notes = acctListByKey(state, coreId, 'notes')!;
    const bank = acctListByKey(state, coreId, 'bank')!;
    expect(acctWritable(state, notes.id)).toBe(true);
    expect(acctWritable(state, bank.id)).toBe(false);
    expect(isAcctBuiltin(state, coreId)).toBe(true);
    expect(isAcctBuiltin(state, bank.id)).toBe(true);
    const r = addSupplierCard(state, coreId, ' Acme\u0007 \u2502Ltd ', { newId: () => 'sup1' });
    expect(r.state.folders.find((f) => f.id === 'sup1')).toMatchObject({ name: 'Acme Ltd', acctKind: 'supplier' });
    expect(isAcctBuiltin(r.state, 'sup1')).toBe(false);
    expect(acctCoreOf(r.state, 'sup1')!.id).toBe(coreId);
    expect(addSupplierCard(state, coreId, ' \u0001 ').state).toBe(state);
  });

  it('suppliers are ordered general first, then the language script, then Latin', () => {
    const cards = ['Zeta', 'אלף', 'accts_general_x', '#1', 'alpha 10', 'alpha 9'].map((n, i) => ({ id: n.startsWith('accts_') ? n : 'c' + i, name: n, categoryId: 'x', order: 0, createdAt: '' }));
    expect([...cards].sort(supplierOrder('he')).map((c) => c.name)).toEqual(['accts_general_x', 'אלף', 'alpha 9', 'alpha 10', 'Zeta', '#1']);
  });
});

describe('countries', () => {
  it.each([
    ['Asia/Jerusalem', 'IL'],
    ['America/Indiana/Knox', 'US'],
    ['America/Toronto', undefined],
    ['Australia/Perth', 'AU'],
    ['Asia/Omsk', 'RU'],
    ['Europe/Belfast', 'GB'],
  ])('zone %s is %s', (z, want) => expect(countryOfZone(z)).toBe(want));

  it('defaults of known, unknown and missing countries', () => {
    expect(countryDefaults('gb', 'he')).toEqual({ country: 'GB', currency: 'GBP', start: 4, vat: 20 });
    expect(countryDefaults('fr', 'es')).toMatchObject({ country: 'FR', currency: 'EUR', start: 1 });
    expect(countryDefaults('fr', 'zh')).toMatchObject({ currency: 'USD' });
    expect(countryDefaults('', 'ja')).toMatchObject({ country: 'JP', currency: 'JPY' });
    expect(countryDefaults(undefined, 'zh')).toEqual({ country: 'US', currency: 'USD', start: 1, vat: null });
  });
});

describe('next tax year', () => {
  it('copies user suppliers and user tax cards and maps the general supplier', () => {
    let { state, coreId } = make();
    state = addSupplierCard(state, coreId, 'Acme', { newId: () => 'acme', info: { vatNo: '1' } }).state;
    const taxes = acctListByKey(state, coreId, 'taxes')!;
    state = { ...state, folders: [...state.folders, { id: 'mytax', categoryId: taxes.id, name: 'Fee', order: 9, acctKind: 'tax', createdAt: '' }] };
    const r = nextYearCore(state, coreId, { lang: 'en', now: new Date(2026, 11, 20), newId: ids() })!;
    const a = r.state.cores!.find((c) => c.id === r.coreId)!.acct as { year: string };
    expect(a.year).toBe('2027');
    const newSup = acctListByKey(r.state, r.coreId, 'suppliers')!;
    expect(r.supplierMap['accts_general_' + acctListByKey(state, coreId, 'suppliers')!.id]).toBe('accts_general_' + newSup.id);
    expect(r.state.folders.find((f) => f.id === r.supplierMap.acme)).toMatchObject({ name: 'Acme', supplier: { vatNo: '1' } });
    const newTaxes = r.state.folders.filter((f) => f.categoryId === acctListByKey(r.state, r.coreId, 'taxes')!.id);
    expect(newTaxes.map((f) => f.name)).toContain('Fee');
    expect(newTaxes.length).toBe(6);
    expect(nextYearOffer(state, new Date(2026, 11, 1))?.id).toBe(coreId);
    expect(nextYearOffer(r.state, new Date(2026, 11, 1))).toBeUndefined();
    expect(nextYearOffer(state, new Date(2027, 0, 5))?.id).toBe(coreId);
    expect(nextYearOffer(state, new Date(2026, 10, 5))).toBeUndefined();
    expect(nextYearOffer(state, new Date(2026, 11, 1), [coreId])).toBeUndefined();
  });
});

describe('deleting and restoring an accounting core', () => {
  it('brings back its lists, cards and documents', async () => {
    let { state, coreId } = make();
    state = addSupplierCard(state, coreId, 'Acme', { newId: () => 'acme' }).state;
    const notes = acctListByKey(state, coreId, 'notes')!;
    state = {
      ...state,
      tasks: [{ id: 't', categoryId: notes.id, text: 'x', important: false, done: false, createdAt: '', order: 0 }],
      journal: [{ id: 'j', folderId: 'acme', crm: true, text: 'n' }],
      settings: { ...state.settings, favOrder: ['q:' + coreId, 'c:other'] },
    };
    const before = state;
    const del = deleteAcctCore(state, coreId, { fileIds: ['f1', 'f2'], now: new Date(2026, 5, 2) });
    expect(del.cores).toEqual([]);
    expect(del.categories.map((l) => l.id)).toEqual(['inbox']);
    expect(del.folders).toEqual([]);
    expect(del.tasks).toEqual([]);
    expect(del.journal).toEqual([]);
    expect(del.settings.favOrder).toEqual(['c:other']);
    const tid = acctTrashIdOf(del, coreId)!;
    const seen = vi.fn();
    const off = onAcctBundleRestored(seen);
    const r = restoreAcctBundle(del, tid)!;
    expect(r.fileIds).toEqual(['f1', 'f2']);
    acctBundleRestored(r.fileIds);
    await new Promise((res) => setTimeout(res, 5));
    expect(seen).toHaveBeenCalledWith(['f1', 'f2']);
    off();
    const sortIds = (xs: { id: string }[]) => xs.map((x) => x.id).sort();
    expect(sortIds(r.state.categories)).toEqual(sortIds(before.categories));
    expect(sortIds(r.state.folders)).toEqual(sortIds(before.folders));
    expect(sortIds(r.state.groups)).toEqual(sortIds(before.groups));
    expect(r.state.tasks.length).toBe(1);
    expect(r.state.journal.length).toBe(1);
    expect(r.state.trash).toEqual([]);
    expect(restoreAcctBundle(r.state, tid)).toBeNull();
  });
});

describe('setup record', () => {
  it('banks, cards and staff keep their limits', () => {
    let s = emptySetup('q');
    for (let i = 0; i < 5; i++) s = addBank(s, { name: 'B' + i }, 'b' + i)!;
    expect(addBank(s, { name: 'six' })).toBeNull();
    expect(addBank(emptySetup('q'), { name: '  ' })).toBeNull();
    expect(addCard(s, { bankId: 'b0', last4: '1234 5678' }, 'c')!.cards[0].last4).toBe('5678');
    expect(addCard(s, { bankId: 'b0', last4: '12' })).toBeNull();
    expect(addCard(s, { bankId: 'nope', last4: '1234' })).toBeNull();
    s = addCard(s, { bankId: 'b0', last4: '1234', issuer: 'Visa-12/3 \\ x' }, 'c')!;
    expect(s.cards[0].issuer).toBe('Visa x');
    expect(removeBank(s, 'b0').cards).toEqual([]);
    expect(sanitizeIssuer('a'.repeat(50)).length).toBe(40);
    expect(cleanBizNo(' 51-234;567 ab ')).toBe('51-234567 ab');
    s = putStaff(s, { id: 'w1', name: ' Dana ' });
    s = putStaff(s, { id: 'w2', name: ' ' });
    expect(s.staff).toEqual([{ id: 'w1', name: 'Dana' }]);
    expect(dropStaff(s, 'w1')).toMatchObject({ staff: [], staffGone: ['w1'] });
  });

  it('staff cards follow the setup', () => {
    let { state, coreId } = make();
    const staffList = acctListByKey(state, coreId, 'staff')!;
    const setup = putStaff(emptySetup(coreId), { id: 'w1', name: 'Dana' });
    state = syncStaffCards(state, () => setup);
    expect(state.folders.find((f) => f.id === `acctw_${staffList.id}_w1`)).toMatchObject({ name: 'Dana', acctKind: 'staff' });
    state = syncStaffCards(state, () => dropStaff(setup, 'w1'));
    expect(state.folders.find((f) => f.id === `acctw_${staffList.id}_w1`)!.coreHidden).toBe(true);
  });

  it('a core without its staff list gets one after the suppliers list', () => {
    const { state, coreId } = make();
    const staff = acctListByKey(state, coreId, 'staff')!;
    const cut: AppState = { ...state, categories: state.categories.filter((l) => l.id !== staff.id), groups: state.groups.map((g) => ({ ...g, listIds: g.listIds.filter((x) => x !== staff.id), lockedIds: g.lockedIds?.filter((x) => x !== staff.id) })) };
    const out = ensureStaffList(cut, 'en');
    const exp = acctFolders(out, coreId)[1];
    expect(keysOf(out, exp.id).slice(-2)).toEqual(['suppliers', 'staff']);
  });

  it('report reminders fall on the 15th after each period and only in the future', () => {
    const tasks = reportReminderTasks({ start: 1, period: 'bi', year: 2026, now: new Date(2026, 4, 1), notesListId: 'n', text: (k) => 'Report ' + k, newId: ids() });
    expect(tasks.map((t) => t.due)).toEqual(['2026-05-15T09:00', '2026-07-15T09:00', '2026-09-15T09:00', '2026-11-15T09:00', '2027-01-15T09:00']);
    const gb = reportReminderTasks({ start: 4, period: 'quarter', year: '2026/27', now: new Date(2026, 0, 1), notesListId: 'n', text: (k) => k, newId: ids() });
    expect(gb.map((t) => t.due)).toEqual(['2026-07-15T09:00', '2026-10-15T09:00', '2027-01-15T09:00', '2027-04-15T09:00']);
  });
});
