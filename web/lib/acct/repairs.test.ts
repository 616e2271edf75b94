import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { getFiles, resetFilesStore, setFiles } from '../files/store';
import { card } from '../files/fixtures.test-util';
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';
import { bindAcctUi, runRepairs, setRecognitionQueue, REPAIR_KEYS, type RecognitionJob } from './acctUi';
import { acctListByKey, createAcctCore } from './cores';
import { closeLedger, getLedger, initLedger, readyDb, type LedgerDoc } from './ledger';
import { memoryLedgerStore } from './ledgerFs';
import { RECOG_VER } from './recognize';

const NOW = new Date('2026-05-10T09:00:00Z');
let state: AppState;
let coreId: string;
const jobs: RecognitionJob[] = [];
const memKV = () => {
  const m = new Map<string, string>();
  return { getItem: async (k: string) => m.get(k) ?? null, setItem: async (k: string, v: string) => void m.set(k, v), removeItem: async (k: string) => void m.delete(k) };
};
const storage = () => {
  const m = new Map<string, string>();
  return { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v), map: m };
};
const listId = (key: string) => acctListByKey(state, coreId, key)!.id;
const doc = (over: Partial<LedgerDoc>): Partial<LedgerDoc> & { fileId: string } => ({ fileId: 'f1', coreId, kind: 'invoice', dir: 'exp', issuer: 'Northern Power Ltd', issuedAt: '2026-05-04', total: 120, vat: 20, net: 100, currency: 'GBP', sure: true, rv: RECOG_VER, ...over });
const put = (id: string, d: Partial<LedgerDoc>, listKey = 'general', extra: Record<string, unknown> = {}) => {
  setFiles((f) => ({ ...f, cards: { ...f.cards, [id]: card(id, 'h' + id, { place: { list: listId(listKey) }, idCore: coreId, ...extra } as never) } }));
  readyDb()!.putDoc(doc({ fileId: id, ...d }));
};

beforeEach(async () => {
  jobs.length = 0;
  resetFilesStore(memKV() as never);
  const made = createAcctCore(initialState(), { mode: 'business', year: 2026, currency: 'GBP', country: 'GB', period: 'quarter', lang: 'en', now: NOW });
  state = made.state;
  coreId = made.coreId;
  bindAcctUi({ get: () => state, update: (fn) => void (state = fn(state)) });
  setRecognitionQueue((j) => void jobs.push(j));
  await initLedger(memoryLedgerStore('u/t' + Math.random(), new Map()), 'dev', 'u' + Math.random());
});
afterEach(async () => {
  setRecognitionQueue(null);
  bindAcctUi(null);
  await closeLedger();
});

describe('the repairs of bookkeeping documents', () => {
  it('takes a misread VAT again from its digits, and leaves a sound one', () => {
    // 180.00 is the VAT of 1,080.00 at 20%; its digits were read as 810.00.
    put('a', { total: 1080, vat: 810, net: 270, confirmedAt: '2026-05-05T00:00:00Z' }, 'expAll', { idState: 'ok' });
    put('b', { total: 120, vat: 20, net: 100, confirmedAt: '2026-05-05T00:00:00Z' }, 'expAll', { idState: 'ok' });
    runRepairs('me', storage());
    expect(getLedger().docs.a).toMatchObject({ vat: 180, net: 900 });
    expect(getLedger().docs.b).toMatchObject({ vat: 20, net: 100 });
  });

  it('marks confirmed documents placed by hand as defined, once per owner', () => {
    const st = storage();
    put('a', { confirmedAt: '2026-05-05T00:00:00Z', issuer: '' }, 'general', { idState: 'ok' });
    put('auto', { confirmedAt: '2026-05-05T00:00:00Z', issuer: '' }, 'general', { idState: 'ok', autoAt: '2026-05-05T00:00:00Z' });
    runRepairs('me', st);
    expect(getFiles().cards.a).toHaveProperty('defAt');
    expect(getFiles().cards.auto).not.toHaveProperty('defAt');
    expect(st.map.get(REPAIR_KEYS.defAt + 'me')).toBe('1');
  });

  it('takes a document of a core that is gone out of bookkeeping, and places a settled one still pending', () => {
    put('gone', { coreId: 'nocore' }, 'general', { idState: 'pending', idCore: 'nocore' });
    put('settled', { confirmedAt: '2026-05-05T00:00:00Z' }, 'general', { idState: 'pending' });
    runRepairs('me', storage());
    expect(getLedger().docs.gone).toBeUndefined();
    expect(getFiles().cards.gone).not.toHaveProperty('idCore');
    expect(getFiles().cards.settled).toMatchObject({ idState: 'ok' });
  });

  it('reads documents of an older recognition again, at most once a run', () => {
    put('old', { rv: RECOG_VER - 1, sure: false }, 'general', { idState: 'pending' });
    put('new', { sure: false }, 'general', { idState: 'pending' });
    runRepairs('me', storage());
    runRepairs('me', storage());
    expect(jobs.map((j) => j.fileId)).toEqual(['old']);
  });
});

describe('the one-time supplier repair', () => {
  it('gives a confirmed expense without a supplier card one from its issuer, in the suppliers list', () => {
    put('a', { confirmedAt: '2026-05-05T00:00:00Z' }, 'expAll', { idState: 'ok' });
    runRepairs('me', storage());
    const sup = getLedger().docs.a.supplierId;
    expect(state.folders.find((f) => f.id === sup)).toMatchObject({ name: 'Northern Power Ltd', categoryId: listId('suppliers') });
  });
});
