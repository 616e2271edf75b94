import { describe, expect, it } from 'vitest';
import { BUILTIN_CLASSES, CLASS_BY_ID, classBase, classesFor, classifyByRules, classLabel, classSides, otherOf } from './classes';
import { PACKS } from './countryPacks';

describe('built-in classes', () => {
  it('has every side and direction with its count and names in seven languages', () => {
    const count = (side: string, dir: string) => BUILTIN_CLASSES.filter((c) => c.side === side && c.dir === dir).length;
    expect([count('biz', 'exp'), count('home', 'exp'), count('biz', 'inc'), count('home', 'inc')]).toEqual([39, 41, 8, 6]);
    for (const c of BUILTIN_CLASSES) {
      expect(c.id).toBe(`${c.side}.${c.dir}.${c.key}`);
      for (const l of ['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'] as const) expect(c.name[l], `${c.id} ${l}`).not.toBe(c.key);
    }
    expect(CLASS_BY_ID.get('biz.exp.professional')?.en).toBe('Professional fees (accountant, lawyer, consultants)');
    expect(CLASS_BY_ID.get('biz.exp.fines')?.deductible).toBe(false);
    expect(BUILTIN_CLASSES.filter((c) => c.injection).map((c) => c.id).sort()).toEqual(['biz.inc.loanIn', 'biz.inc.ownFunds', 'home.inc.savingsIn']);
  });

  it('joins user classes, names sides and keeps the base of carried classes', () => {
    const user = [{ id: 'u1', side: 'biz' as const, dir: 'exp' as const, name: 'Studio props', coreId: 'c1' }];
    expect(classesFor('biz', 'exp', user).at(-1)).toMatchObject({ id: 'u1', kw: ['Studio props'], he: 'Studio props' });
    expect(otherOf('home', 'inc')).toBe('home.inc.other');
    expect(classSides('combined')).toEqual(['biz', 'home']);
    expect(classSides('home')).toEqual(['home']);
    expect(classBase('biz.exp.rent~2026')).toBe('biz.exp.rent');
    expect(classLabel('home.exp.groceries', 'zh')).toBe('食品雜貨與超市');
    expect(classLabel('u1', 'he', user)).toBe('Studio props');
  });
});

describe('class by rules', () => {
  const octopus = PACKS.GB.suppliers.find((s) => s.name === 'Octopus Energy')!;
  it.each([
    [{ side: 'biz', dir: 'exp', issuer: 'Northern Electricity Ltd', lines: ['Northern Electricity Ltd', 'Invoice 221'] }, 'biz.exp.electricity', 'keywords', 0.5],
    [{ side: 'home', dir: 'exp', issuer: 'X', lines: ['Thanks', 'Fuel 40.00 litres diesel'] }, 'home.exp.fuel', 'keywords', 0.35],
    [{ side: 'biz', dir: 'exp', issuer: 'Smith & Co', lines: ['Smith & Co Solicitors', 'Legal services'] }, 'biz.exp.professional', 'keywords', 0.35],
    [{ side: 'biz', dir: 'exp', issuer: 'Octopus Energy', known: octopus, lines: [] }, 'biz.exp.electricity', 'known', 0.85],
    [{ side: 'home', dir: 'exp', issuer: 'City Council', lines: ['Penalty Charge Notice', 'Parking'] }, 'home.exp.fines', 'keywords', 0.8],
    [{ side: 'biz', dir: 'exp', issuer: 'עיריית חיפה', lines: ['הודעת תשלום קנס'] }, 'biz.exp.fines', 'keywords', 0.8],
    [{ side: 'biz', dir: 'inc', issuer: 'Client Ltd', lines: ['Invoice'] }, 'biz.inc.other', 'default', 0.3],
    [{ side: 'biz', dir: 'exp', issuer: 'Zyx', lines: ['Thing 1'] }, 'biz.exp.other', 'default', 0.2],
    [{ side: 'biz', dir: 'exp', issuer: 'Las Vegas Tours', lines: ['We define things'] }, 'biz.exp.other', 'default', 0.2],
  ] as const)('%#: %j', (input, classId, by, minConf) => {
    const g = classifyByRules(input as never);
    expect(g.classId).toBe(classId);
    expect(g.by).toBe(by);
    expect(g.conf).toBeGreaterThanOrEqual(minConf);
    expect(g.conf).toBeLessThanOrEqual(0.85);
  });

  it('lets a user class win on its own name', () => {
    const user = [{ id: 'u1', side: 'biz' as const, dir: 'exp' as const, name: 'Studio props', coreId: 'c1' }];
    expect(classifyByRules({ side: 'biz', dir: 'exp', issuer: 'Props R Us', lines: ['Studio props hire'], user }).classId).toBe('u1');
  });
});
