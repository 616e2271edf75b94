import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { closeLedger, getLedger, initLedger } from './ledger';
import { memoryLedgerStore } from './ledgerFs';
import {
  acctSideNow, acctSideOf, flushAcctSide, addUserClass, applyAcctSide, bindAcctSide, carryClasses, classesOf, configureAcctSide, emptySide,
  exportAcctSide, getAcctSide, hiddenClasses, importAcctSide, mergeSide, normSide, parseSide, removeUserClass, renameUserClass,
  resetAcctSide, savePersonal, saveSetup, setClassShown, setupOf, sideKey, stampChanges, subscribeAcctSide, userClassesOf,
  type AcctSide, type SideStorage,
} from './side';
import { emptySetup } from './cores';

class MemStore implements SideStorage {
  map = new Map<string, string>();
  fail = false;
  getItem(k: string) {
    return this.map.get(k) ?? null;
  }
  setItem(k: string, v: string) {
    if (this.fail) throw new Error('quota');
    this.map.set(k, v);
  }
}

let store: MemStore;
let now = Date.UTC(2026, 5, 1);
beforeEach(() => {
  vi.useFakeTimers();
  store = new MemStore();
  now = Date.UTC(2026, 5, 1);
  configureAcctSide({ storage: store, now: () => now });
  resetAcctSide();
});
afterEach(async () => {
  resetAcctSide();
  vi.useRealTimers();
  await closeLedger();
});

const side = (o: Partial<AcctSide>): AcctSide => ({ ...emptySide(), ...o });

describe('reading a stored record', () => {
  it.each([
    ['version 1 with setups', JSON.stringify({ v: 1, setups: { c: emptySetup('c') }, personal: { a: 1 } }), true],
    ['version 2', JSON.stringify({ v: 2, setups: {} }), false],
    ['no setups', JSON.stringify({ v: 1, personal: {} }), false],
    ['setups as a list', JSON.stringify({ v: 1, setups: [] }), false],
    ['not JSON', '{v:1', false],
  ])('%s is taken: %s', async (_n, text, taken) => {
    store.map.set(sideKey('ana'), text);
    await bindAcctSide('ana');
    expect(Object.keys(getAcctSide().setups).length > 0).toBe(taken);
    expect(parseSide(text) !== null).toBe(taken);
  });

  it('drops a load for a user who is no longer current, and keeps edits made while loading', async () => {
    let release: (v: string) => void = () => {};
    const slow: SideStorage = { getItem: () => new Promise<string>((r) => (release = r)), setItem: () => {} };
    configureAcctSide({ storage: slow });
    const first = bindAcctSide('ana');
    const releaseAna = release;
    const second = bindAcctSide('bob');
    releaseAna(JSON.stringify({ v: 1, setups: { anaCore: emptySetup('anaCore') }, personal: {} }));
    await first;
    expect(getAcctSide().setups).toEqual({});
    savePersonal({ kids: 2 });
    release(JSON.stringify({ v: 1, setups: { bobCore: emptySetup('bobCore') }, personal: { car: 'yes' }, stamps: {} }));
    await second;
    expect(Object.keys(getAcctSide().setups)).toEqual(['bobCore']);
    expect(getAcctSide().personal).toEqual({ car: 'yes', kids: 2 });
    expect(await acctSideOf('ana')).toBeNull();
    expect(acctSideNow('bob')).toBe(getAcctSide());
  });

  it('binding the current user again does nothing', async () => {
    await bindAcctSide('ana');
    savePersonal({ a: 1 });
    const seen = vi.fn();
    subscribeAcctSide(seen);
    await bindAcctSide('ana');
    expect(seen).not.toHaveBeenCalled();
    expect(getAcctSide().personal).toEqual({ a: 1 });
  });
});

describe('saving', () => {
  it('saves 300 ms after the last change, and a failing storage keeps the record in memory', async () => {
    await bindAcctSide('ana');
    savePersonal({ a: 1 });
    await vi.advanceTimersByTimeAsync(200);
    savePersonal({ b: 2 });
    await vi.advanceTimersByTimeAsync(200);
    expect(store.map.has(sideKey('ana'))).toBe(false);
    await vi.advanceTimersByTimeAsync(100);
    expect(JSON.parse(store.map.get(sideKey('ana'))!).personal).toEqual({ a: 1, b: 2 });
    store.fail = true;
    savePersonal({ c: 3 });
    await vi.advanceTimersByTimeAsync(300);
    expect(getAcctSide().personal).toEqual({ a: 1, b: 2, c: 3 });
    store.fail = false;
    flushAcctSide();
    expect(JSON.parse(store.map.get(sideKey('ana'))!).personal).toEqual({ a: 1, b: 2, c: 3 });
    savePersonal({ d: 4 });
    await vi.advanceTimersByTimeAsync(300);
    expect(JSON.parse(store.map.get(sideKey('ana'))!).personal).toEqual({ a: 1, b: 2, c: 3, d: 4 });
  });

  it('a pending save is written before another user is bound', async () => {
    await bindAcctSide('ana');
    savePersonal({ a: 1 });
    await bindAcctSide('bob');
    expect(JSON.parse(store.map.get(sideKey('ana'))!).personal).toEqual({ a: 1 });
  });

  it('stamps a changed key with the time, or 1 ms after a stamp that is not earlier', () => {
    const old = side({ personal: { a: 1, b: 1 }, stamps: { 'personal:a': '2026-06-01T00:00:05.000Z' } });
    const t = Date.parse('2026-06-01T00:00:05.000Z');
    const next = stampChanges(old, { ...old, personal: { a: 2, b: 2 } }, t);
    expect(next.stamps).toEqual({ 'personal:a': '2026-06-01T00:00:05.001Z', 'personal:b': '2026-06-01T00:00:05.000Z' });
    expect(stampChanges(old, { ...old }, t).stamps).toBe(old.stamps);
  });
});

describe('setups and the ledger profile', () => {
  it('saving a setup writes the derived profile over the existing one in the open ledger', async () => {
    const db = await initLedger(memoryLedgerStore('u/x', new Map()), 'dev', 'ana');
    db.putProfile({ coreId: 'c1', currency: 'ILS', bizName: 'old' });
    await bindAcctSide('ana');
    const setup = {
      ...emptySetup('c1'),
      bizName: 'Shop',
      bizNo: '51-1',
      role: 'other',
      roleOther: 'partner',
      field: 'law',
      vatRate: 18,
      banks: [{ id: 'b1', name: 'First', branch: '12', account: '999' }],
      cards: [{ id: 'k', bankId: 'b1', last4: '1234', issuer: 'Visa' }],
      extraTaxes: ['Tourism'],
      pension: true,
      insurance: 'no',
      cars: 2,
      digital: '',
      step: 3,
    };
    saveSetup(setup, { country: 'IL' });
    expect(setupOf('c1')).toMatchObject({ bizName: 'Shop', step: 3, updatedAt: expect.any(String) });
    expect(getLedger().profiles.c1).toMatchObject({
      coreId: 'c1', currency: 'ILS', country: 'IL', bizName: 'Shop', bizNo: '51-1', role: 'partner', field: 'law', vatRate: 18,
      banks: [{ id: 'b1', name: 'First', branch: '12', account: '999' }], bankName: 'First',
      cards: [{ last4: '1234', issuer: 'Visa', bankId: 'b1' }], extraTaxes: [{ name: 'Tourism' }],
      answers: { pension: 'yes', insurance: 'no', cars: '2' },
    });
    expect(setupOf('nope')).toEqual(emptySetup('nope'));
  });
});

describe('classes', () => {
  beforeEach(() => bindAcctSide('ana'));

  it('switching a built-in class off and on again leaves no mark', () => {
    setClassShown('c1', 'fuel', false);
    expect(hiddenClasses('c1')).toEqual(new Set(['fuel']));
    expect(getAcctSide().classes).toEqual([expect.objectContaining({ id: 'off:c1:fuel', dir: 'off', side: 'biz', name: '', off: 'fuel' })]);
    setClassShown('c1', 'fuel', true);
    expect(getAcctSide().classes).toEqual([]);
    expect(hiddenClasses('c1').size).toBe(0);
  });

  it('adds, renames and removes user classes; empty names change nothing', () => {
    expect(addUserClass({ coreId: 'c1', side: 'biz', dir: 'exp', name: '   ' })).toBeNull();
    const c = addUserClass({ id: 'k1', coreId: 'c1', side: 'biz', dir: 'exp', name: '  ' + 'x'.repeat(70) })!;
    expect(c.name).toHaveLength(60);
    setClassShown('c1', 'k1', false);
    renameUserClass('k1', ' ');
    renameUserClass('k1', 'Travel');
    expect(classesOf('c1', 'biz', 'exp').map((x) => x.name)).toEqual(['Travel']);
    expect(classesOf('c1', 'home', 'exp')).toEqual([]);
    removeUserClass('k1');
    expect(getAcctSide().classes).toEqual([]);
  });

  it('carries classes, marks and the setup into the next year’s core', () => {
    addUserClass({ id: 'k1', coreId: 'old', side: 'home', dir: 'inc', name: 'Rent', createdAt: '2026-01-01T00:00:00Z' });
    setClassShown('old', 'k1', false);
    setClassShown('old', 'fuel', false);
    saveSetup({ ...emptySetup('old'), bizName: 'Shop' });
    carryClasses('old', 'newcore1234');
    expect(userClassesOf('newcore1234')).toEqual([expect.objectContaining({ id: 'k1~1234', coreId: 'newcore1234', name: 'Rent' })]);
    expect(hiddenClasses('newcore1234')).toEqual(new Set(['k1~1234', 'fuel']));
    expect(getAcctSide().classes.map((c) => c.id)).toContain('off:newcore1234:k1~1234');
    expect(setupOf('newcore1234')).toMatchObject({ coreId: 'newcore1234', bizName: 'Shop' });
    const before = getAcctSide();
    carryClasses('old', 'newcore1234');
    expect(getAcctSide().classes).toHaveLength(before.classes.length);
  });
});

describe('merging copies from other devices', () => {
  const at = (s: string) => `2026-06-01T00:00:${s}.000Z`;

  it('different personal answers changed on two devices are both kept', () => {
    const base = side({ personal: { a: 'x', b: 'x' }, stamps: { 'personal:a': at('01'), 'personal:b': at('01') } });
    const one = side({ ...base, personal: { a: 'one', b: 'x' }, stamps: { ...base.stamps, 'personal:a': at('05') }, updatedAt: at('05') });
    const two = side({ ...base, personal: { a: 'x', b: 'two' }, stamps: { ...base.stamps, 'personal:b': at('07') }, updatedAt: at('07') });
    const m1 = mergeSide(one, two);
    const m2 = mergeSide(two, one);
    expect(m1.personal).toEqual({ a: 'one', b: 'two' });
    expect(normSide(m1)).toEqual(normSide(m2));
    expect(m1.updatedAt).toBe(at('07'));
  });

  it('the same key at the same stamp goes to the larger JSON text on both sides', () => {
    const one = side({ setups: { c: { ...emptySetup('c'), bizName: 'A' } }, stamps: { 'setup:c': at('03') } });
    const two = side({ setups: { c: { ...emptySetup('c'), bizName: 'B' } }, stamps: { 'setup:c': at('03') } });
    expect(mergeSide(one, two).setups.c.bizName).toBe('B');
    expect(mergeSide(two, one).setups.c.bizName).toBe('B');
    expect(mergeSide(two, one)).toBe(two);
  });

  it('a class removed here stays removed against an older copy, and a newer remote removal wins', () => {
    const cls = { id: 'k', coreId: 'c', side: 'biz' as const, dir: 'exp' as const, name: 'N', createdAt: at('00') };
    const remote = side({ classes: [cls], stamps: { 'class:k': at('02') } });
    const removedHere = side({ classes: [], stamps: { 'class:k': at('04') } });
    expect(mergeSide(removedHere, remote).classes).toEqual([]);
    const keptHere = side({ classes: [cls], stamps: { 'class:k': at('02') } });
    const removedThere = side({ classes: [], stamps: { 'class:k': at('09') } });
    expect(mergeSide(keptHere, removedThere).classes).toEqual([]);
  });

  it('applies a side file only for the current user and exports the normal form', async () => {
    await bindAcctSide('ana');
    savePersonal({ a: 1 });
    const remote = side({ personal: { z: 9 }, stamps: { 'personal:z': '2026-06-02T00:00:00.000Z' }, updatedAt: '2026-06-02T00:00:00.000Z' });
    expect(applyAcctSide(remote, 'bob')).toBe(false);
    expect(importAcctSide(JSON.stringify({ v: 2, setups: {} }), 'ana')).toBe(false);
    expect(importAcctSide(JSON.stringify(remote), 'ana')).toBe(true);
    expect(importAcctSide(JSON.stringify(remote), 'ana')).toBe(false);
    const out = JSON.parse(exportAcctSide('ana')!);
    expect(Object.keys(out)).toEqual(['v', 'setups', 'personal', 'classes', 'stamps', 'updatedAt']);
    expect(Object.keys(out.personal)).toEqual(['a', 'z']);
    expect(exportAcctSide('bob')).toBeNull();
  });
});
