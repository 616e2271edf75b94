import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { getFiles, resetFilesStore, setFiles } from '../files/store';
import { files as filesOf, card } from '../files/fixtures.test-util';
import type { FileCard } from '../files/types';
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';
import { bindAcctUi, cancelDuplicate, confirmReview, keepDuplicate, placeRecognition, routeIntoCore, setDupListener, setRecognitionQueue, startAcctUi, stopAcctUi, toIdentify, type RecognitionJob } from './acctUi';
import { acctListByKey, createAcctCore } from './cores';
import { closeLedger, getLedger, initLedger, readyDb, type LedgerDoc } from './ledger';
import { memoryLedgerStore } from './ledgerFs';
import { dimOf, mirrorPlaces, planPlacement, routeKeys } from './placing';

const NOW = new Date('2026-05-10T09:00:00Z');
let state: AppState;
let coreId: string;
const memKV = () => {
  const m = new Map<string, string>();
  return { getItem: async (k: string) => m.get(k) ?? null, setItem: async (k: string, v: string) => void m.set(k, v), removeItem: async (k: string) => void m.delete(k) };
};
const listId = (key: string) => acctListByKey(state, coreId, key)!.id;
const keyOfList = (id: string | undefined) => state.categories.find((l) => l.id === id)?.acctKey;
const placesOf = (fileId: string) =>
  Object.values(getFiles().cards)
    .filter((c) => (c.id === fileId || c.dupOf === fileId) && !c.deletedAt)
    .map((c) => keyOfList(c.place?.list) + (c.place?.folder ? '/' + (state.folders.find((f) => f.id === c.place!.folder)?.name ?? '') : '') + (c.dupOf ? '' : '*'))
    .sort();
const doc = (over: Partial<LedgerDoc>): LedgerDoc => ({ fileId: 'f1', coreId, kind: 'invoice', dir: 'exp', issuer: 'Northern Power Ltd', issuedAt: '2026-05-04', net: 100, vat: 20, total: 120, currency: 'GBP', sure: true, updatedAt: '', by: '', ...over }) as LedgerDoc;

beforeEach(async () => {
  resetFilesStore(memKV() as never);
  const made = createAcctCore(initialState(), { mode: 'business', year: 2026, currency: 'GBP', country: 'GB', period: 'quarter', lang: 'en', now: NOW });
  state = made.state;
  coreId = made.coreId;
  bindAcctUi({ get: () => state, update: (fn) => void (state = fn(state)) });
  await initLedger(memoryLedgerStore('u/t' + Math.random(), new Map()), 'dev', 'u' + Math.random());
});
afterEach(async () => {
  stopAcctUi();
  setRecognitionQueue(null);
  setDupListener(null);
  bindAcctUi(null);
  await closeLedger();
});

function added(id = 'f1', extra: Partial<FileCard> = {}) {
  setFiles((f) => ({ ...f, cards: { ...f.cards, [id]: card(id, 'h' + id, { place: { list: listId('general') }, ...extra }) } }));
}
function recognised(d: LedgerDoc, job: Partial<RecognitionJob> = {}, dup: { docId: string; why: string } | null = null) {
  readyDb()!.putDoc(d);
  placeRecognition({ doc: d, dup }, { fileId: d.fileId, coreId, ...job });
}

describe('where a document belongs', () => {
  it.each([
    [{}, ['expAll', 'q1', 'suppliers']],
    [{ dir: 'inc' as const, issuer: 'A client' }, ['incAll', 'inc:q1']],
    [{ kind: 'bank', dir: undefined }, ['bank']],
    [{ issuedAt: '2027-06-01' }, ['general']],
    [{ kind: 'letter' }, ['general']],
  ])('routes %o to %o', (over, keys) => {
    expect(routeKeys(state, coreId, doc(over)).map((k) => (k === 'exp:q1' ? 'q1' : k))).toEqual(keys);
  });

  it.each([
    ['expAll', 'all'],
    ['inc:home', 'side'],
    ['exp:q2', 'month'],
    ['staff', 'sup'],
    ['bank', 'bank'],
  ])('the list key %s is of the dimension %s', (key, dim) => expect(dimOf(key)).toBe(dim));

  it('mirrors once per dimension, never where the user took it out, and general only alone', () => {
    const p = (key: string) => ({ list: listId(key) });
    const keyOf = (x: { list: string }) => keyOfList(x.list);
    const out = mirrorPlaces({ auto: [p('expAll'), p('exp:q1'), p('exp:q2'), p('general')], off: [listId('exp:q1') + '|'], keyOf });
    expect(out.map(keyOf)).toEqual(['expAll', 'exp:q2']);
    expect(mirrorPlaces({ auto: [p('general')], keyOf }).map(keyOf)).toEqual(['general']);
  });

  it('reuses references that are no longer wanted and prunes the rest', () => {
    const f = filesOf([card('s', 'h', { place: { list: 'A' } }), card('r1', 'h', { dupOf: 's', place: { list: 'B' } }), card('r2', 'h', { dupOf: 's', place: { list: 'C' } })]);
    const out = planPlacement(f, 's', [{ list: 'A' }, { list: 'D' }], { prune: true, inCore: () => true });
    const places = Object.values(out.cards).map((c) => c.id + ':' + c.place?.list).sort();
    expect(places).toEqual(['r1:D', 's:A']);
  });
});

describe('placing recognised documents', () => {
  it('files a sure expense invoice in all expenses, its period list and its supplier card, not in general', () => {
    added();
    recognised(doc({}));
    expect(placesOf('f1')).toEqual(['exp:q1', 'expAll*', 'suppliers/Northern Power Ltd']);
    expect((getFiles().cards.f1 as { idState?: string }).idState).toBe('ok');
  });

  it('keeps a document out of a list the user removed it from, after a later recognition', () => {
    added('f1', { off: [] });
    recognised(doc({}));
    const month = listId('exp:q1');
    setFiles((f) => ({ ...f, cards: Object.fromEntries(Object.entries(f.cards).filter(([, c]) => c.place?.list !== month).map(([k, c]) => [k, k === 'f1' ? { ...c, off: [month + '|'] } : c])) }));
    recognised(doc({}));
    expect(placesOf('f1')).toEqual(['expAll*', 'suppliers/Northern Power Ltd']);
  });

  it('leaves an unsure document waiting to be identified', () => {
    added();
    recognised(doc({ sure: false }));
    expect(toIdentify(state, getFiles()).map((c) => c.id)).toEqual(['f1']);
  });

  it('holds a duplicate back until the user keeps it, and cancelling removes it with its document', () => {
    const told: string[] = [];
    setDupListener((n) => told.push(n.fileId + '>' + n.existing));
    added('f1');
    recognised(doc({}));
    added('f2');
    recognised(doc({ fileId: 'f2' }), {}, { docId: 'f1', why: 'hash' });
    expect(told).toEqual(['f2>f1']);
    expect(placesOf('f2')).toHaveLength(1);
    keepDuplicate('f2');
    expect(placesOf('f2')).toEqual(['exp:q1', 'expAll*', 'suppliers/Northern Power Ltd']);
    added('f3');
    recognised(doc({ fileId: 'f3' }), {}, { docId: 'f1', why: 'hash' });
    cancelDuplicate('f3');
    expect(getFiles().cards.f3).toBeUndefined();
    expect(getLedger().docs.f3).toBeUndefined();
  });
});

describe('the user confirms a document', () => {
  it('corrects the class and the supplier, re-files the document and teaches the learned models', () => {
    added();
    recognised(doc({ sure: false, classId: 'biz.exp.other' }));
    const ok = confirmReview('f1', { classId: 'biz.exp.electricity', supplierName: 'Grid Energy', total: 240, vat: 40 });
    expect(ok).toBe(true);
    const d = getLedger().docs.f1;
    expect(d).toMatchObject({ classId: 'biz.exp.electricity', total: 240, vat: 40, net: 200 });
    expect(d.confirmedAt).toBeTruthy();
    expect(placesOf('f1')).toEqual(['exp:q1', 'expAll*', 'suppliers/Grid Energy']);
    const learned = Object.values(getLedger().learn);
    expect(learned).toHaveLength(1);
    expect(learned[0]).toMatchObject({ classId: 'biz.exp.electricity', issuer: 'Northern Power Ltd', coreId });
    expect(toIdentify(state, getFiles())).toHaveLength(0);
  });

  it('refuses a document without a core', () => {
    setFiles((f) => ({ ...f, cards: { ...f.cards, lone: card('lone', 'h') } }));
    expect(confirmReview('lone', { classId: 'x' })).toBe(false);
  });
});

describe('documents handed to a core', () => {
  it('go to its general list, wait for identification and are queued for recognition', () => {
    const jobs: RecognitionJob[] = [];
    setRecognitionQueue((j) => void jobs.push(j));
    startAcctUi();
    setFiles((f) => ({ ...f, cards: { ...f.cards, a: card('a', 'ha'), b: card('b', 'hb', { place: { list: listId('bank') } }) } }));
    expect(routeIntoCore(['a'], coreId)).toBe(true);
    expect(getFiles().cards.a.place).toEqual({ list: listId('general') });
    expect(jobs.map((j) => j.fileId).sort()).toEqual(['a', 'b']);
    expect((getFiles().cards.b as { idState?: string }).idState).toBe('pending');
  });
});

describe('leaving bookkeeping', () => {
  it('removes the document and its references, keeps the file in general, and stays out after a recognition', async () => {
    const { leaveAcct } = await import('./acctUi');
    added();
    recognised(doc({}));
    leaveAcct('f1', true);
    expect(getLedger().docs.f1).toBeUndefined();
    expect(placesOf('f1')).toEqual(['general*']);
    const c = getFiles().cards.f1 as { outAcct?: unknown; idState?: string };
    expect(c.outAcct).toBe(true);
    expect(c.idState).toBeUndefined();
    recognised(doc({}));
    expect(placesOf('f1')).toEqual(['general*']);
  });
});

describe('confirming a bank statement', () => {
  it('gives its lines the account of the setup bank with the same account number', async () => {
    const { saveSetup, setupOf } = await import('./side');
    const { addBank } = await import('./cores');
    saveSetup(addBank(setupOf(coreId), { name: 'Barclays', account: '43218765' }, 'bk1')!);
    setFiles((f) => ({ ...f, cards: { ...f.cards, s1: card('s1', 'hs', { place: { list: listId('bank') } }) } }));
    const db = readyDb()!;
    db.putDoc({ fileId: 's1', coreId, kind: 'bank', bank: { name: 'Barclays', account: '99999999' }, acctRef: 'acct:99999999' });
    db.putTx({ id: 's1#1', fileId: 's1', coreId, src: 'bank', at: '2025-05-03', amount: -45.2, acctRef: 'acct:99999999' });
    expect(confirmReview('s1', { kind: 'bank', bank: { name: 'Barclays', account: '4321 8765' } })).toBe(true);
    expect(getLedger().docs.s1.acctRef).toBe('bank:bk1');
    expect(getLedger().tx['s1#1'].acctRef).toBe('bank:bk1');
    expect(placesOf('s1')).toEqual(['bank*']);
  });
});

describe('a payslip', () => {
  it('is filed in payslips and in the employee\'s card', async () => {
    const { saveSetup, setupOf } = await import('./side');
    const { putStaff, syncStaffCards } = await import('./cores');
    saveSetup(putStaff(setupOf(coreId), { id: 'w1', name: 'Sam Carter' }));
    state = syncStaffCards(state, (id) => setupOf(id));
    added('p1');
    readyDb()!.putDoc({ fileId: 'p1', coreId, kind: 'payslip', issuedAt: '2026-05-30', total: 2628.3 });
    expect(confirmReview('p1', { kind: 'payslip', staffId: 'w1' })).toBe(true);
    expect(placesOf('p1')).toEqual(['payslips*', 'staff/Sam Carter']);
  });
});

describe('the one-time repair of built-in cards', () => {
  it('brings back the general supplier and the tax cards, cleans names, and runs once per owner', async () => {
    const { repairOnce, CARDS_REPAIR_KEY } = await import('./acctUi');
    const sup = listId('suppliers');
    const tax = listId('taxes');
    state = { ...state, folders: [...state.folders.filter((f) => f.categoryId !== sup && f.categoryId !== tax), { id: 'x', categoryId: sup, name: '  Acme \u2502 Ltd ', order: 1, acctKind: 'supplier', createdAt: '2026-01-01T00:00:00Z' }] };
    const m = new Map<string, string>();
    const storage = { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v) };
    repairOnce('owner', storage);
    const names = state.folders.filter((f) => f.categoryId === sup || f.categoryId === tax).map((f) => f.name).sort();
    expect(names).toEqual(['Acme Ltd', 'General supplier', 'Income tax', 'VAT']);
    expect(m.get(CARDS_REPAIR_KEY + 'owner')).toBe('1');
    state = { ...state, folders: state.folders.filter((f) => f.categoryId !== tax) };
    repairOnce('owner', storage);
    expect(state.folders.some((f) => f.categoryId === tax)).toBe(false);
  });
});

describe('the recogniser\'s route', () => {
  it('names the supplier card "supplier", and the document goes there', () => {
    added();
    const d = doc({});
    readyDb()!.putDoc(d);
    placeRecognition({ doc: d, dup: null, route: { coreId, lists: ['expAll', 'exp:q1', 'supplier'], pending: false, why: [] } }, { fileId: 'f1', coreId });
    expect(placesOf('f1')).toEqual(['exp:q1', 'expAll*', 'suppliers/Northern Power Ltd']);
  });
});

describe('statements', () => {
  it('get no supplier card for their bank', () => {
    added('b1');
    const d = doc({ fileId: 'b1', kind: 'bank', dir: undefined, issuer: 'Barclays' });
    readyDb()!.putDoc(d);
    placeRecognition({ doc: d, dup: null, route: { coreId, lists: ['bank'], pending: false, why: [] } }, { fileId: 'b1', coreId });
    expect(placesOf('b1')).toEqual(['bank*']);
    expect(state.folders.some((f) => f.name === 'Barclays')).toBe(false);
  });
});

describe('reference cards', () => {
  it('carry the title the recognition gave the document', () => {
    added();
    const d = doc({});
    readyDb()!.putDoc(d);
    placeRecognition({ doc: d, dup: null, name: 'Northern Power 04052026.pdf' }, { fileId: 'f1', coreId });
    const titles = Object.values(getFiles().cards).filter((c) => c.id === 'f1' || c.dupOf === 'f1').map((c) => c.title);
    expect(titles).toEqual(['Northern Power 04052026', 'Northern Power 04052026', 'Northern Power 04052026']);
  });
});
