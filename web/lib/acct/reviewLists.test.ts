import { describe, expect, it } from 'vitest';
import type { FileCard, FilesState } from '../files/types';
import { initialState } from '../store/initial';
import { acctListByKey, acctLists, createAcctCore } from './cores';
import { classChoices, coreCurrency, distinctDocs, placeLabel, recentGroups, supplierName, totalCards, withoutTrashed } from './kinds';
import { emptyView, type LedgerDoc, type LedgerView } from './ledger';
import { bindAcctSide, configureAcctSide, setClassShown, addUserClass } from './side';

const t = (k: string) => k;
const card = (id: string, o: Partial<FileCard> = {}): FileCard => ({ id, files: [{ hash: 'h' + id, kind: 'pdf', size: 1, name: id + '.pdf' }], createdAt: '2026-03-01T10:00:00.000Z', ...o });
const files = (...cards: FileCard[]): FilesState => ({ cards: Object.fromEntries(cards.map((c) => [c.id, c])), blobs: {} } as FilesState);
const viewOf = (...docs: Partial<LedgerDoc>[]): LedgerView => ({ ...emptyView(), docs: Object.fromEntries(docs.map((d) => [d.fileId!, d as LedgerDoc])) });

function combinedCore() {
  const r = createAcctCore(initialState(), { mode: 'combined', currency: 'ILS', country: 'IL', lang: 'en', year: 2026, period: 'month', now: new Date('2026-03-01T10:00:00Z') });
  const key = (k: string) => acctListByKey(r.state, r.coreId, k)!.id;
  return { ...r, key, lists: acctLists(r.state, r.coreId) };
}

describe('the recent list', () => {
  const now = Date.parse('2026-03-10T12:00:00Z');
  const dayOf = (iso: string) => iso.slice(0, 10);
  it('groups the last 30 days by day, newest first, and marks what needs nothing more', () => {
    const cards = [
      card('a', { createdAt: '2026-03-10T08:00:00Z' }),
      card('b', { createdAt: '2026-03-10T11:00:00Z' }),
      card('c', { createdAt: '2026-03-02T09:00:00Z' }),
      card('old', { createdAt: '2026-02-01T09:00:00Z' }),
      card('soon', { createdAt: '2026-03-10T12:00:30Z' }),
      card('later', { createdAt: '2026-03-10T12:05:00Z' }),
      card('gone', { createdAt: '2026-03-09T09:00:00Z', deletedAt: '2026-03-09T10:00:00Z' }),
      card('ref', { createdAt: '2026-03-09T09:00:00Z', dupOf: 'a' }),
      card('hidden', { createdAt: '2026-03-09T09:00:00Z', recentHiddenAt: '2026-03-09T10:00:00Z' } as Partial<FileCard>),
      card('readok', { createdAt: '2026-03-02T08:00:00Z', idState: 'ok' } as Partial<FileCard>),
    ];
    const view = viewOf(
      { fileId: 'a', sure: true, confirmedAt: '2026-03-10T09:00:00Z' },
      { fileId: 'b', sure: false },
      { fileId: 'c', sure: true, dupOf: 'x' },
    );
    const groups = recentGroups(cards, view, { now, dayOf });
    expect(groups.map((g) => [g.day, g.cards.map((c) => `${c.card.id}:${c.ok}`)])).toEqual([
      ['2026-03-10', ['soon:false', 'b:false', 'a:true']],
      ['2026-03-02', ['c:false', 'readok:true']],
    ]);
  });
});

describe('documents whose file is in the trash', () => {
  const view: LedgerView = {
    ...viewOf({ fileId: 'live' }, { fileId: 'trashed' }, { fileId: 'viaRef' }, { fileId: 'nocard' }),
    tx: {
      t1: { id: 't1', fileId: 'trashed' } as never,
      t2: { id: 't2', fileId: 'trashed', also: ['live'] } as never,
      t3: { id: 't3', fileId: 'live' } as never,
    },
  };
  const f = files(card('live'), card('trashed', { deletedAt: '2026-03-02T00:00:00Z' }), card('src', { deletedAt: '2026-03-02T00:00:00Z' }), card('viaRef', { dupOf: 'src' }));
  it.each([
    [true, ['live'], ['t2', 't3']],
    [false, ['live', 'nocard'], ['t2', 't3']],
  ])('files loaded %s: documents %j and lines %j are left', (loaded, docs, tx) => {
    const out = withoutTrashed(view, f, loaded);
    expect(Object.keys(out.docs).sort()).toEqual(docs);
    expect(Object.keys(out.tx).sort()).toEqual(tx);
  });
  it('gives the same view back when nothing is in the trash', () => {
    const v = viewOf({ fileId: 'live' });
    expect(withoutTrashed(v, files(card('live')), true)).toBe(v);
  });
});

describe('total lists', () => {
  it('show each document of the direction once, preferring the card in the list, honouring removals and sides', () => {
    const { key, lists } = combinedCore();
    const f = files(
      card('d1', { place: { list: key('exp:biz') }, createdAt: '2026-03-01T10:00:00Z' }),
      card('r1', { place: { list: key('expAll') }, dupOf: 'd1', createdAt: '2026-03-01T10:00:01Z' }),
      card('d2', { place: { list: key('exp:home') }, createdAt: '2026-03-02T10:00:00Z' }),
      card('d3', { place: { list: key('exp:biz') }, createdAt: '2026-03-03T10:00:00Z', off: [key('expAll') + '|'] }),
      card('i1', { place: { list: key('inc:biz') }, createdAt: '2026-03-04T10:00:00Z' }),
      card('t1', { place: { list: key('exp:biz') }, createdAt: '2026-03-05T10:00:00Z', deletedAt: '2026-03-06T00:00:00Z' }),
    );
    const side = (id: string) => ({ d1: 'biz', d2: 'home', d3: 'biz', i1: 'biz' })[id];
    expect(totalCards(f, lists, key('expAll'), side).map((c) => c.id)).toEqual(['d2', 'r1']);
    expect(totalCards(f, lists, key('exp:biz'), side).map((c) => c.id)).toEqual(['d3', 'd1']);
    expect(totalCards(f, lists, key('incAll'), side).map((c) => c.id)).toEqual(['i1']);
    expect(totalCards(f, lists, key('bank'), side)).toEqual([]);
    expect(distinctDocs(f, lists.filter((l) => l.acctKey?.startsWith('exp')).map((l) => l.id))).toBe(3);
    expect(distinctDocs(f, [key('expAll')])).toBe(1);
  });
});

describe('names and currency of the books', () => {
  it('names a document by its supplier card, else its issuer, else its customer', () => {
    const s = { ...initialState(), folders: [{ id: 'sp1', categoryId: 'l', name: 'Grid Energy', order: 0 } as never] };
    expect([supplierName(s, { supplierId: 'sp1', issuer: 'x' }), supplierName(s, { supplierId: 'gone', issuer: 'Acme' }), supplierName(s, { customer: 'Client' }), supplierName(s, null)]).toEqual(['Grid Energy', 'Acme', 'Client', '']);
  });

  it('names a place by its list, and its card after " › "', () => {
    const { state, key, coreId } = combinedCore();
    const sup = acctListByKey(state, coreId, 'suppliers')!;
    const s = { ...state, folders: [...state.folders, { id: 'spX', categoryId: sup.id, name: 'Grid Energy', order: 1 } as never] };
    expect(placeLabel(s, 'en', { list: key('expAll') })).toBe('All expenses');
    expect(placeLabel(s, 'he', { list: key('expAll') })).toBe('כל ההוצאות');
    expect(placeLabel(s, 'en', { list: sup.id, folder: 'spX' })).toMatch(/ › Grid Energy$/);
    expect(placeLabel(s, 'en', { list: 'nowhere' })).toBe('');
  });

  it.each([
    [{ currency: 'USD', country: 'US' }, 'ILS', 'USD'],
    [{ country: 'GB' }, 'ILS', 'ILS'],
    [undefined, undefined, 'ILS'],
  ] as const)('profile %j and core currency %s give %s', (prof, coreCur, want) => {
    const { state, coreId } = combinedCore();
    const s = coreCur ? state : { ...state, cores: state.cores!.map((c) => (c.id === coreId ? { ...c, acct: { ...(c.acct as object), currency: undefined } } : c)) };
    const view = { ...emptyView(), profiles: prof ? { [coreId]: { coreId, ...prof } as never } : {} };
    expect(coreCurrency(s, coreId, view)).toBe(want);
  });

  it('a core without its own currency takes its country pack\u2019s', () => {
    const { state, coreId } = combinedCore();
    const s = { ...state, cores: state.cores!.map((c) => (c.id === coreId ? { ...c, acct: { ...(c.acct as object), currency: undefined, country: 'GB' } } : c)) };
    expect(coreCurrency(s, coreId, emptyView())).toBe('GBP');
  });
});

describe('class choices of a core', () => {
  it('sorts built-in and own classes by name with the other class last, and leaves switched-off ones out unless asked', async () => {
    configureAcctSide({ storage: null });
    await bindAcctSide('cls-user');
    addUserClass({ coreId: 'k1', side: 'biz', dir: 'exp', name: 'Aaa own class' });
    addUserClass({ coreId: 'k2', side: 'biz', dir: 'exp', name: 'Other core class' });
    const all = classChoices('k1', 'biz', 'exp', 'en', t, true);
    expect(all[0]).toMatchObject({ label: 'Aaa own class', user: true });
    expect(all.at(-1)!.id).toBe('biz.exp.other');
    expect(all.some((c) => c.label === 'Other core class')).toBe(false);
    const victim = all[1].id;
    setClassShown('k1', victim, false);
    expect(classChoices('k1', 'biz', 'exp', 'en', t).some((c) => c.id === victim)).toBe(false);
    expect(classChoices('k1', 'biz', 'exp', 'en', t, true).find((c) => c.id === victim)).toMatchObject({ off: true });
    expect(classChoices('k2', 'biz', 'exp', 'en', t).some((c) => c.id === victim)).toBe(true);
  });
});
