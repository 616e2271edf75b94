import { describe, expect, it } from 'vitest';
import { group, list, state } from '../../fixture';
import { saveNewList } from './newListSave';

const checks = (folder?: string) => ({
  inSameFolders: (n: string) => folder === 'g' && n === 'Home',
  usedElsewhere: (n: string) => n === 'Home' || n === 'Work',
});
const wandering = (n: number) => Array.from({ length: n }, (_, i) => list('w' + i));

describe('saving the new-list dialog', () => {
  it.each([
    // name, folder, lists outside folders, outcome
    ['', undefined, 0, 'x96.nameRule'],
    ['a'.repeat(21), undefined, 0, 'x96.nameRule'],
    ['one two three four five six', 'g', 0, 'menu.tooManyWords'],
    ['Home', 'g', 0, 'names.sameCategory'],
    ['Fresh', undefined, 500, 'orgLimits.wanderingFull'],
    ['Fresh', 'g', 500, 'ok'],
    ['Fresh', undefined, 499, 'ok'],
    ['Work', undefined, 0, 'duplicate'],
    ['Home', undefined, 0, 'duplicate'],
  ] as const)('%j in folder %s with %i loose lists -> %s', (name, folder, loose, want) => {
    const s = state({ categories: wandering(loose), groups: [group('g', [])] });
    const r = saveNewList(s, { id: 'new', name, folder, recurring: true }, checks(folder));
    if (!r.ok) {
      expect(r.state).toBe(s);
      expect(r.nameKey ?? r.refusal?.message).toBe(want);
      return;
    }
    expect(r.duplicate ? 'duplicate' : 'ok').toBe(want);
    const made = r.state.categories.find((c) => c.id === 'new');
    expect(made).toMatchObject({ name: name.trim(), recurring: true });
    expect(r.state.groups.find((g) => g.id === 'g')!.listIds.includes('new')).toBe(folder === 'g');
  });

  it('keeps the name in single spaces and plain lists are not recurring', () => {
    const r = saveNewList(state(), { id: 'n', name: '  Morning   round ' }, checks());
    expect(r.ok).toBe(true);
    const made = r.state.categories.find((c) => c.id === 'n')!;
    expect(made.name).toBe('Morning round');
    expect(made.recurring).toBeUndefined();
  });
});
