import { describe, expect, it } from 'vitest';
import { builtinClassesSorted, lawSorted, OCCUPATIONS, occupationsSorted, OTHER_KEY } from './occupations';

describe('occupations', () => {
  it('has 63 occupations named in every language, the other one last in each sort', () => {
    expect(OCCUPATIONS).toHaveLength(63);
    for (const lang of ['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'] as const) {
      const list = occupationsSorted(lang);
      expect(list.at(-1)!.key).toBe(OTHER_KEY);
      for (const o of list) expect(o.name[lang], `${o.key} ${lang}`).not.toBe(o.key);
      expect(lawSorted(lang).at(-1)!.key).toBe('law.other');
      expect(builtinClassesSorted('biz', 'exp', lang).at(-1)!.key).toBe('other');
    }
    expect(OCCUPATIONS.find((o) => o.key === OTHER_KEY)!.name.en).toBe('Other – enter your own');
  });

  it('sorts by the language collation', () => {
    const en = occupationsSorted('en').map((o) => o.name.en);
    expect(en.slice(0, 3)).toEqual(['Accountancy (CPA)', 'Air conditioning', 'Alternative medicine']);
    const he = builtinClassesSorted('home', 'inc', 'he').map((c) => c.name.he);
    expect(he).toEqual([...he.slice(0, -1)].sort(new Intl.Collator('he-IL').compare).concat('אחר'));
  });
});
