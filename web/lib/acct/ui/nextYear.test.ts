import { beforeEach, describe, expect, it } from 'vitest';
import { alertQueue, finishAlert } from '../../alerts/queue';
import { RecordStore } from '../../store/core';
import type { StoreValue } from '../../store/store';
import { acctCores, createAcctCore, hasNextYear } from '../cores';
import { offerNextYear } from './AcctHost';

function storeWithCore(): { st: StoreValue; coreId: string } {
  const store = new RecordStore();
  let coreId = '';
  store.update((s) => {
    const r = createAcctCore(s, { mode: 'business', year: 2026, currency: 'ILS', country: 'IL', lang: 'en', now: new Date(2026, 5, 1) });
    coreId = r.coreId;
    return r.state;
  }, { system: true, undo: false });
  const st = {
    store,
    lang: 'en',
    t: (k: string) => k,
    update: (fn: never, o?: never) => store.update(fn, o),
    notify: () => undefined,
    get fullState() { return store.getState(); },
  } as unknown as StoreValue;
  return { st, coreId };
}
const answer = (text: string) => {
  const a = alertQueue()[alertQueue().length - 1];
  finishAlert(a.id, a.buttons.find((b) => b.text === text));
};
const DEC = new Date(2026, 11, 10);

describe('the next tax year', () => {
  beforeEach(() => {
    for (const a of [...alertQueue()]) finishAlert(a.id);
  });

  it('is offered again after "later" and never after "don\'t ask again"', () => {
    const { st } = storeWithCore();
    offerNextYear(st, DEC);
    expect(alertQueue()).toHaveLength(1);
    answer('x17acct.later');
    offerNextYear(st, DEC);
    expect(alertQueue()).toHaveLength(1);
    answer('x17acct.dontShow');
    offerNextYear(st, DEC);
    expect(alertQueue()).toHaveLength(0);
  });

  it('is not offered outside December and January', () => {
    offerNextYear(storeWithCore().st, new Date(2026, 9, 1));
    expect(alertQueue()).toHaveLength(0);
  });

  it('makes the next core on "yes", and is then not offered again', () => {
    const { st, coreId } = storeWithCore();
    offerNextYear(st, DEC);
    answer('x17acct.yes');
    const state = st.store.getState();
    expect(acctCores(state).map((c) => (c.acct as { year: string }).year).sort()).toEqual(['2026', '2027']);
    expect(hasNextYear(state, coreId)).toBe(true);
    offerNextYear(st, DEC);
    expect(alertQueue()).toHaveLength(0);
  });
});
