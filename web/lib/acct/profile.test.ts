import { describe, expect, it } from 'vitest';
import { emptySetup } from './cores';
import { canSaveField, fieldPatch, fieldText, listAdd, listItems, listRemovePatch, setupAnswerLines } from './profile';

describe('profile fields', () => {
  it.each([
    ['unchanged', '31', '31', false],
    ['only blanks added', '31', '  31 ', false],
    ['changed', '31', '32', true],
    ['cleared', '31', '   ', true],
    ['new on an empty field', '', 'x', true],
    ['blank on an empty field', '', '  ', false],
  ])('save button when %s', (_n, stored, entry, enabled) => {
    expect(canSaveField(stored, entry)).toBe(enabled);
  });

  it('stores the trimmed text and removes a field saved empty', () => {
    expect(fieldPatch('age', '  41 ')).toEqual({ age: '41' });
    expect(fieldPatch('age', '   ')).toEqual({ age: undefined });
    expect(fieldPatch('bizSite', 'x'.repeat(300)).bizSite).toHaveLength(120);
  });

  it('reads texts and numbers, and nothing else, as a field', () => {
    expect(fieldText({ a: 'x', b: 7, c: ['y'], d: null }, 'a')).toBe('x');
    expect(fieldText({ b: 7 }, 'b')).toBe('7');
    expect(fieldText({ c: ['y'] }, 'c')).toBe('');
    expect(fieldText({}, 'missing')).toBe('');
  });
});

describe('profile lists', () => {
  it.each([
    ['a new item', ['a'], ' b ', ['a', 'b']],
    ['an empty entry', ['a'], '   ', null],
    ['an item already there', ['a', 'b'], ' b', null],
  ])('adding %s', (_n, items, entry, result) => {
    expect(listAdd(items, entry)).toEqual(result);
  });

  it('cuts an item to 200 characters', () => {
    expect(listAdd([], 'y'.repeat(250))![0]).toHaveLength(200);
  });

  it('removes the item at its place, and the whole answer with the last one', () => {
    expect(listRemovePatch('emails', ['a', 'b', 'c'], 1)).toEqual({ emails: ['a', 'c'] });
    expect(listRemovePatch('emails', ['a'], 0)).toEqual({ emails: undefined });
  });

  it('ignores a stored value that is not a list of texts', () => {
    expect(listItems({ links: 'x' }, 'links')).toEqual([]);
    expect(listItems({ links: ['a', 3, 'b'] }, 'links')).toEqual(['a', 'b']);
  });
});

describe('answers of a core setup', () => {
  it('shows only answered questions, in order, with yes/no and choices as keys', () => {
    const setup = {
      ...emptySetup('c1'),
      bizName: 'Dana Studio',
      role: 'owner',
      vatRate: '18',
      banks: [{ id: 'b', name: 'First Bank', branch: '12', account: '3456' }],
      cards: [{ id: 'k', bankId: 'b', last4: '4242', issuer: 'Visa' }],
      employees: 'no',
      pension: 'yes',
      cars: '2',
      ads: 'past',
      digital: '',
    };
    expect(setupAnswerLines(setup, 'en')).toEqual([
      { label: 'x17acct.ans.bizName', value: 'Dana Studio', key: false },
      { label: 'x17acct.ans.role', value: 'acctForm.role.owner', key: true },
      { label: 'x17acct.ans.vatRate', value: '18%', key: false },
      { label: 'x17acct.ans.banks', value: 'First Bank 12 3456', key: false },
      { label: 'x17acct.ans.cards', value: '••4242 Visa', key: false },
      { label: 'x17acct.ans.employees', value: 'x17acct.no', key: true },
      { label: 'x17acct.ans.pension', value: 'x17acct.yes', key: true },
      { label: 'x17acct.ans.cars', value: '2', key: false },
      { label: 'x17acct.ans.ads', value: 'acctForm.past', key: true },
    ]);
  });

  it('gives the own words of an other role or field, and nothing for an empty setup', () => {
    const lines = setupAnswerLines({ ...emptySetup('c'), role: 'other', roleOther: 'Partner', field: 'other', fieldOther: 'Glass art' }, 'en');
    expect(lines.map((x) => x.value)).toEqual(['Partner', 'Glass art']);
    expect(setupAnswerLines(emptySetup('c'), 'he')).toEqual([]);
  });

  it('names a listed field of work in the language', () => {
    const [en] = setupAnswerLines({ ...emptySetup('c'), field: 'photo' }, 'en');
    const [he] = setupAnswerLines({ ...emptySetup('c'), field: 'photo' }, 'he');
    expect(en.value).not.toBe('photo');
    expect(he.value).not.toBe(en.value);
  });
});
