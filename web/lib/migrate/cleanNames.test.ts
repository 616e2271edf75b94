import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, Cabinet, Category, Group, SmartCard } from '../store/types';
import { cleanAutoNames, copyName, idTime, runNameCleanupOnce, stripNumber, stripPrefix, LIST_WORDS } from './cleanNames';

const idAt = (ms: number, tail = 'abcdef') => ms.toString(36) + tail;
const IN_WINDOW = idAt(Date.UTC(2026, 10, 30, 12));
const IN_WINDOW2 = idAt(Date.UTC(2026, 10, 30, 13), 'zzzzzz');
const BEFORE_WINDOW = idAt(Date.UTC(2026, 10, 29, 21, 59));
const AFTER_CUTOFF = idAt(Date.UTC(2026, 11, 3, 22));

const L = (id: string, extra: Partial<Category> = {}): Category => ({ id, icon: 'x', order: 1, onHome: false, ...extra });
const G = (id: string, extra: Partial<Group> = {}): Group => ({ id, name: '', listIds: [], order: 0, ...extra });

function doc(parts: Partial<AppState>): AppState {
  const s = initialState();
  return { ...s, ...parts, categories: [...s.categories, ...(parts.categories ?? [])] };
}

describe('name pieces', () => {
  it.each([
    ['List - Shopping', 'Shopping'],
    ['Список - Дом', 'Дом'],
    ['List -  ', undefined],
    ['List-Shopping', undefined],
    ['Listing - x', undefined],
  ])('strip prefix of %j', (name, want) => {
    expect(stripPrefix(name, LIST_WORDS)).toBe(want);
  });

  it.each([
    ['Shopping 2', true, 'Shopping'],
    ['  Shopping   12 ', true, 'Shopping'],
    ['Shopping 02', true, undefined],
    ['Shopping 1000', true, undefined],
    ['Shopping 2', false, undefined],
    ['2', true, undefined],
  ])('strip number of %j (rest exists: %s)', (name, exists, want) => {
    expect(stripNumber(name, () => exists)).toBe(want);
  });

  it('reads the creation time from an id only between 2024 and 2030', () => {
    expect(idTime(IN_WINDOW)).toBe(Date.UTC(2026, 10, 30, 12));
    expect(idTime('inbox')).toBeUndefined();
    expect(idTime(idAt(Date.UTC(2031, 0, 1)))).toBeUndefined();
    expect(idTime('ABCDEFGHIJKLMN')).toBeUndefined();
  });

  it('finds the first free copy name', () => {
    const taken = new Set(['a copy', 'a copy1']);
    expect(copyName(' a ', (c) => taken.has(c))).toBe('a copy2');
    expect(copyName('a', () => true)).toBe('a copy');
  });
});

describe('cleaning names', () => {
  it('strips a window number only when the rest is another name', () => {
    const s = doc({
      categories: [L(IN_WINDOW, { name: 'Tasks 2' }), L('other', { name: 'Tasks' }), L(BEFORE_WINDOW, { name: 'Tasks 3' }), L(IN_WINDOW2, { name: 'Alone 4' })],
    });
    const { state, changes } = cleanAutoNames(s);
    const names = Object.fromEntries(state.categories.map((c) => [c.id, c.name]));
    // stripped, then renamed because "Tasks" is taken
    expect(names[IN_WINDOW]).toBe('Tasks copy');
    expect(names[BEFORE_WINDOW]).toBe('Tasks 3');
    expect(names[IN_WINDOW2]).toBe('Alone 4');
    expect(changes.map((c) => c.why)).toEqual(['number', 'copy']);
  });

  it('drops a typed list suffix that repeats its folder name, unless made after the cut-off', () => {
    const s = doc({
      categories: [L('old', { defaultKey: 'shopping', suffix: 'Family' }), L(AFTER_CUTOFF, { defaultKey: 'general', suffix: 'Family' })],
      groups: [G('g', { builtinKey: 'mine', suffix: 'Family', listIds: ['old', AFTER_CUTOFF] })],
    });
    const { state, changes } = cleanAutoNames(s);
    expect(state.categories.find((c) => c.id === 'old')!.suffix).toBeUndefined();
    expect(state.categories.find((c) => c.id === AFTER_CUTOFF)!.suffix).toBe('Family');
    expect(changes).toEqual([{ kind: 'list', id: 'old', field: 'suffix', before: 'Family', after: '', why: 'parent' }]);
  });

  it('gives an unnamed typed list a copy suffix when it clashes inside its folder', () => {
    const s = doc({
      categories: [L('a', { defaultKey: 'shopping', suffix: 'Home' }), L('b', { defaultKey: 'shopping' })],
      groups: [G('g', { builtinKey: 'home', suffix: 'Home', listIds: ['a', 'b'] })],
    });
    const { state } = cleanAutoNames(s);
    expect(state.categories.find((c) => c.id === 'a')!.suffix).toBe('copy');
  });

  it('cleans folders, drawers and contact cards, resolving clashes', () => {
    const s = doc({
      groups: [G('g1', { builtinKey: 'mine', suffix: 'Field - Work' }), G('g2', { builtinKey: 'mine', suffix: 'Work' })],
      cabinets: [
        { id: 'k1', name: 'Hub - Office', order: 0, groupIds: [] } as Cabinet,
        { id: 'k2', name: 'Office', order: 1, groupIds: [] } as Cabinet,
      ],
      folders: [
        { id: IN_WINDOW, categoryId: 'inbox', name: 'Ann 2', order: 0, createdAt: 'x', client: {} } as SmartCard,
        { id: 'c2', categoryId: 'inbox', name: 'Ann', order: 1, createdAt: 'x', client: {} } as SmartCard,
      ],
    });
    const { state } = cleanAutoNames(s);
    expect(state.groups.map((g) => g.suffix)).toEqual(['Work copy', 'Work']);
    expect(state.cabinets.map((k) => k.name)).toEqual(['Office copy', 'Office']);
    expect(state.folders.map((f) => f.name)).toEqual(['Ann copy', 'Ann']);
  });

  it('returns the same collections when nothing changed', () => {
    const s = doc({ categories: [L('a', { name: 'Plain' })] });
    const r = cleanAutoNames(s);
    expect(r.changes).toEqual([]);
    expect(r.state).toBe(s);
  });

  it('keeps the names when the clean-up throws, and still sets the flag', () => {
    const s = doc({ categories: [L('a', { name: 'List - X' })] });
    const broken = { ...s, cabinets: null as unknown as Cabinet[] };
    const out = runNameCleanupOnce(broken, Date.UTC(2026, 11, 20), { putIfEmpty: () => {} });
    expect(out.categories.find((c) => c.id === 'a')!.name).toBe('List - X');
    expect(out.settings.nameCleanup111).toBe('2026-12-20T00:00:00.000Z');
  });
});
