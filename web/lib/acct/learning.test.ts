import { describe, expect, it } from 'vitest';
import { buildModel, classFeatures, isSure, learnedFix, learnEvent, lastPickedSupplier, lastSupplierClass, modelFor, predict, supplierMapOf, type LearnRecord } from './learning';

const at = (n: number) => `2025-01-${String(n).padStart(2, '0')}T10:00:00.000Z`;

describe('learning features and events', () => {
  it('builds issuer, head and word features from tokens', () => {
    const f = classFeatures('Acme Widgets Ltd', ['ACME WIDGETS LTD', 'Invoice 2211', 'Total 12.00']);
    expect(f).toEqual(expect.arrayContaining(['i:acme', 'i:widgets', 'h:acme', 'h:invoice', 'w:total']));
    expect(f).not.toContain('i:ltd');
    const big = learnEvent({ id: 'f1', at: at(1), f: Array.from({ length: 900 }, (_, i) => 'w:' + i) });
    expect(big.f).toHaveLength(400);
  });
});

describe('predictions', () => {
  it('is empty with no learned records', () => {
    for (const t of ['kind', 'supplier', 'class', 'side'] as const) expect(predict(buildModel([], t), ['i:acme'])).toEqual([]);
  });

  it('learns a class from a few confirmations and becomes sure', () => {
    const lines = ['Bright Lights Studio', 'Lamp hire', 'Total 50.00'];
    const learn: LearnRecord[] = [
      learnEvent({ id: 'a', at: at(1), issuer: 'Bright Lights Studio', lines, classId: 'biz.exp.equipment' }),
      learnEvent({ id: 'b', at: at(2), issuer: 'Bright Lights Studio', lines, classId: 'biz.exp.equipment~2026' }),
      learnEvent({ id: 'c', at: at(3), issuer: 'Corner Cafe', lines: ['Corner Cafe', 'Coffee'], classId: 'biz.exp.hospitality' }),
    ];
    const [best] = predict(buildModel(learn, 'class'), classFeatures('Bright Lights Studio', lines));
    expect(best.label).toBe('biz.exp.equipment');
    expect(best.n).toBe(2);
    expect(isSure(best)).toBe(true);
    const [weak] = predict(buildModel(learn, 'class'), classFeatures('Unknown', ['Nothing alike']));
    expect(isSure(weak)).toBe(false);
  });

  it('answers exactly by business number, then by alias', () => {
    const learn = [
      learnEvent({ id: 'a', at: at(1), issuer: 'A', bizNo: '514713288', supplierId: 's2', f: [] }),
      learnEvent({ id: 'alias:t1', at: at(2), issuer: 'A', alias: 'ACME*STORE 44', supplierId: 's3', f: [] }),
    ];
    const m = buildModel(learn, 'supplier');
    expect(predict(m, [], { bizNo: '514-713-288' })).toEqual([{ label: 's2', p: 1, n: 1, overlap: 1, exact: true }]);
    expect(predict(m, [], { alias: 'acme store 44' })[0]).toMatchObject({ label: 's3', exact: true });
    expect(isSure(predict(m, [], { bizNo: '514713288' })[0])).toBe(true);
  });

  it('maps suppliers of the same name to one canonical card', () => {
    const map = supplierMapOf([
      { id: 'b', name: 'Acme ', coreId: 'c2' },
      { id: 'a', name: 'acme', coreId: 'c1' },
    ]);
    const learn = [learnEvent({ id: 'x', at: at(1), issuer: 'Acme', supplierId: 'b', f: ['i:acme'] })];
    expect(predict(buildModel(learn, 'supplier', map), ['i:acme'])[0].label).toBe('a');
    expect(map.inCore('c2', 'a')).toBe('b');
  });

  it('rebuilds a cached model when records change', () => {
    const one = [learnEvent({ id: 'a', at: at(1), kind: 'invoice', f: ['i:x'] })];
    const m1 = modelFor(one, 'kind');
    expect(modelFor(one, 'kind')).toBe(m1);
    const two = [...one, learnEvent({ id: 'b', at: at(2), kind: 'receipt', f: ['i:x'] })];
    expect(modelFor(two, 'kind').records).toBe(2);
  });
});

describe('corrections learned from the user', () => {
  const was = { kind: 'invoice', dir: 'exp', issuer: 'Acme Ltd', no: '' };
  it('makes the next document of an issuer income after two confirmations as income', () => {
    const learn = [
      learnEvent({ id: 'a', at: at(1), issuer: 'Acme Ltd', kind: 'invoice', dir: 'inc', was, f: [] }),
      learnEvent({ id: 'b', at: at(2), issuer: 'Acme Ltd', kind: 'invoice', dir: 'inc', was, f: [] }),
    ];
    expect(learnedFix(learn, { kind: 'invoice', dir: 'exp', issuer: 'ACME LIMITED' })).toEqual({ dir: 'inc' });
    expect(learnedFix(learn.slice(0, 1), { kind: 'invoice', dir: 'exp', issuer: 'Acme Ltd' })).toEqual({});
    const mixed = [...learn, learnEvent({ id: 'c', at: at(3), issuer: 'Acme Ltd', kind: 'receipt', dir: 'exp', was, f: [] })];
    expect(learnedFix(mixed, { kind: 'invoice', dir: 'exp', issuer: 'Acme Ltd' })).toEqual({});
  });

  it('remembers the last supplier picked and the last class accepted', () => {
    const learn = [
      learnEvent({ id: 'a', at: at(1), issuer: 'Acme', supplierId: 's1', classId: 'biz.exp.office', was: { issuer: 'Acme' }, f: [] }),
      learnEvent({ id: 'b', at: at(2), issuer: 'Acme', supplierId: 's1', classId: 'biz.exp.software', was: { issuer: 'Acme' }, f: [] }),
      learnEvent({ id: 'c', at: at(3), issuer: 'Acme', supplierId: 's1', classId: 'biz.exp.software', was: { issuer: 'Acme' }, f: [] }),
    ];
    expect(lastPickedSupplier(learn, { issuer: 'acme' })).toBe('s1');
    expect(lastSupplierClass(learn, { supplierId: 's1' }, () => true)).toEqual({ classId: 'biz.exp.software', again: true });
    // A class switched off in the core is passed over.
    expect(lastSupplierClass(learn, { supplierId: 's1' }, (c) => c !== 'biz.exp.software')).toEqual({ classId: 'biz.exp.office', again: false });
    expect(lastSupplierClass(learn, { names: ['Nobody'] }, () => true)).toBeNull();
  });
});
