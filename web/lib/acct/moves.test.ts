import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { getFiles, resetFilesStore, setFiles } from '../files/store';
import { card } from '../files/fixtures.test-util';
import { getPageStore } from '../store/store';
import { acctMoved, acctSolo } from './guard';
import { bindAcctUi, setRecognitionQueue, startAcctUi, stopAcctUi, type RecognitionJob } from './acctUi';
import { acctListByKey, createAcctCore } from './cores';

describe('the bookkeeping answers to documents moved by the user', () => {
  const jobs: RecognitionJob[] = [];
  let coreId = '';
  let general = '';
  let expAll = '';
  let plain = '';
  beforeEach(() => {
    jobs.length = 0;
    resetFilesStore({ getItem: async () => null, setItem: async () => undefined, removeItem: async () => undefined } as never);
    const store = getPageStore();
    store.update((s) => {
      const r = createAcctCore(s, { mode: 'business', year: 2026, currency: 'GBP', country: 'GB', lang: 'en' });
      coreId = r.coreId;
      general = acctListByKey(r.state, r.coreId, 'general')!.id;
      expAll = acctListByKey(r.state, r.coreId, 'expAll')!.id;
      plain = r.state.categories.find((l) => !l.acctKey)!.id;
      return r.state;
    }, { system: true, undo: false });
    bindAcctUi({ get: () => store.getState(), update: (fn) => store.update(fn, { system: true, undo: false }) });
    setRecognitionQueue((job) => void jobs.push(job));
    startAcctUi();
  });
  afterEach(() => {
    stopAcctUi();
    bindAcctUi(null);
    setRecognitionQueue(null);
  });

  it('reads a document moved into a core from outside, in the place it was moved to', () => {
    setFiles((f) => ({ ...f, cards: { ...f.cards, a: card('a', 'ha', { place: { list: plain } } as never) } }));
    jobs.length = 0;
    setFiles((f) => ({ ...f, cards: { ...f.cards, a: { ...f.cards.a, place: { list: expAll }, solo: true } } }));
    acctMoved(['a'], { list: expAll });
    expect(jobs.filter((j) => j.fileId === 'a' && j.coreId === coreId)).toHaveLength(1);
    expect(getFiles().cards.a).toMatchObject({ place: { list: expAll }, idState: 'pending', idCore: coreId });
  });

  it('takes a document moved out of the core out of bookkeeping', () => {
    setFiles((f) => ({ ...f, cards: { ...f.cards, a: card('a', 'ha', { place: { list: plain }, idState: 'ok', idCore: coreId } as never) } }));
    acctMoved(['a'], { list: plain });
    const a = getFiles().cards.a as unknown as Record<string, unknown>;
    expect(a.idCore).toBeUndefined();
    expect(a.idState).toBeUndefined();
    expect(a.place).toEqual({ list: plain });
  });

  it('makes a document moved within its core wait for a check with the list as its guess', () => {
    setFiles((f) => ({ ...f, cards: { ...f.cards, a: card('a', 'ha', { place: { list: expAll }, idState: 'ok', idCore: coreId } as never) } }));
    acctMoved(['a'], { list: expAll });
    expect(getFiles().cards.a).toMatchObject({ idState: 'pending', idGuess: { list: expAll } });
  });

  it('reads a document added by hand to an accounting list, and leaves others alone', () => {
    setFiles((f) => ({ ...f, cards: { ...f.cards, a: card('a', 'ha', { place: { list: general } } as never), b: card('b', 'hb', { place: { list: plain } } as never) } }));
    jobs.length = 0;
    acctSolo('b', { list: plain });
    expect(jobs).toEqual([]);
    acctSolo('a', { list: general });
    expect(jobs.map((j) => j.fileId)).toEqual(['a']);
    expect(getFiles().cards.a).toMatchObject({ solo: true });
  });
});
