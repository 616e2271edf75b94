import { describe, expect, it } from 'vitest';
import { categoryName, folderName, groupName, cabinetTitle } from '../store/names';
import { initialState } from '../store/initial';
import { createAcctCore, acctListByKey, acctBooks, acctFolders } from './cores';
import { makeAcctNamer } from './displayNames';

describe('accounting names in the current language', () => {
  const made = createAcctCore(initialState(), { mode: 'business', year: 2026, currency: 'GBP', country: 'GB', lang: 'he', now: new Date('2026-05-01T10:00:00Z') });
  const s = made.state;
  const ctx = (lang: string) => ({ state: s, t: (k: string) => k, acctName: makeAcctNamer(() => lang, () => s) });

  it('names lists, folders, the books drawer and built-in cards in the reader\'s language, not the one they were made in', () => {
    const exp = acctListByKey(s, made.coreId, 'expAll')!;
    expect(exp.name).not.toBe('All expenses');
    expect(categoryName(exp, ctx('en'))).toBe('All expenses');
    const q = acctListByKey(s, made.coreId, 'exp:4-5')!;
    expect(categoryName(q, ctx('en'))).toBe('Months 4-5-2026/27');
    expect(cabinetTitle(acctBooks(s, made.coreId)!, ctx('en'))).toBe('Books Manager 2026/27');
    expect(groupName(acctFolders(s, made.coreId)[1], ctx('en'))).toBe('Expenses 2026/27');
    const general = s.folders.find((f) => f.id.startsWith('accts_general_'))!;
    expect(folderName(general, ctx('en'))).toBe('General supplier');
  });

  it('leaves records outside bookkeeping to their own names', () => {
    const plain = { ...acctListByKey(s, made.coreId, 'expAll')!, id: 'elsewhere', acctKey: undefined, name: 'Mine' };
    expect(categoryName(plain, ctx('en'))).toBe('Mine');
  });
});
