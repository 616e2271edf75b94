import { stateProblems } from './invariants';
import { describe, expect, it } from 'vitest';
import { card, group, list, state, task } from './fixture';
import {
  addCardFromFav,
  addContactCard,
  addFolder,
  addSingleCard,
  canHoldCard,
  cardTypeOf,
  dropEmptyExtras,
  foldersOf,
  formChanged,
  leadToClient,
  moveCardToList,
  removeExtraPatch,
  shownExtras,
  sortContacts,
  updateClient,
  setSupplierOrder,
  renameCardChecked,
} from './smartCards';
import {
  addCustomType,
  addFinanceCard,
  canDeleteFinanceCard,
  customTypeBlock,
  deleteFinanceCard,
  duplicateFinanceCard,
  financeCards,
  moveFinanceCard,
  monthSums,
  parseAmount,
  reorderFinanceCards,
  sortedTypes,
  migrateFinance,
  removeLegacyFinanceLists,
} from './finance';

describe('adding cards', () => {
  it('a plain card goes last and a contact card first', () => {
    const s = state({ categories: [list('a', { defaultKey: 'clients' })], folders: [card('x', 'a', { order: 2 }), card('y', 'a', { order: -1 })] });
    const plain = addFolder(s, 'a', ' Plain ');
    expect(plain.folders.at(-1)).toMatchObject({ name: 'Plain', order: 3, client: {} });
    const r = addContactCard(s, 'leads', 'a', 'Lead', { phone: '1'.repeat(40) }, 'new');
    expect(r.state.folders.at(-1)).toMatchObject({ id: 'new', order: -2, cardType: 'leads', client: { phone: '1'.repeat(25) } });
    expect(addContactCard(s, 'clients', 'a', 'C', {}, 'c2').state.folders.at(-1)!.cardType).toBeUndefined();
  });

  it('the inbox cannot hold a card unless it comes from the home screen', () => {
    const s = state();
    expect(canHoldCard(s, 'contact', s.categories[0])).toBe(false);
    const r = addContactCard(s, 'clients', 'inbox', 'X');
    expect(r.state).toBe(s);
    expect(r.refusal?.reason).toBe('cannotHoldCard');
    expect(addCardFromFav(s, 'clients', 'inbox', 'X', {}, 'f').state.folders[0]).toMatchObject({ id: 'f', categoryId: 'inbox', cardType: 'clients' });
  });

  it.each([
    [list('h', { hidden: true }), false],
    [list('s', { defaultKey: 'newLead' }), false],
    [list('p', { defaultKey: 'general' }), true],
  ])('can hold a card: %j', (l, want) => expect(canHoldCard(state({ categories: [l] }), 'contact', l)).toBe(want));

  it('a single card is a list with one contact card, put into a folder', () => {
    const s = state({ groups: [group('g', [])] });
    let n = 0;
    const r = addSingleCard(s, 'newClient', 'id-card', 'g', 'Dana', { phone: '5' }, () => 'n' + ++n);
    expect(r.state.categories.find((l) => l.id === r.listId)).toMatchObject({ defaultKey: 'newClient' });
    expect(r.state.folders[0]).toMatchObject({ categoryId: r.listId, name: 'Dana', client: { phone: '5' } });
    expect(r.state.groups[0].listIds).toEqual([]);
  });
});

describe('moving cards', () => {
  const base = () =>
    state({
      categories: [list('leads', { defaultKey: 'leads' }), list('clients', { defaultKey: 'clients' }), list('pat', { defaultKey: 'patients' })],
      groups: [group('g', ['leads', 'clients'])],
      folders: [card('l', 'leads', { client: {}, doneAt: 'x', contactGroupId: 'cg' }), card('c', 'clients', { order: -3 })],
      tasks: [task('t', 'leads', { folderId: 'l' })],
    });

  it('a lead turned client comes first among clients and keeps its tasks', () => {
    const r = leadToClient(base(), 'l');
    expect(r.state.folders.find((f) => f.id === 'l')).toMatchObject({ categoryId: 'clients', order: -4 });
    expect(r.state.folders.find((f) => f.id === 'l')!.doneAt).toBeUndefined();
    expect(r.state.tasks[0].categoryId).toBe('clients');
    const lone = state({ categories: [list('leads', { defaultKey: 'leads' })], folders: [card('l', 'leads')] });
    expect(leadToClient(lone, 'l').refusal?.message).toBe('contacts.noClientsList');
  });

  it('a moved card remembers its former type and forgets it when it goes back', () => {
    const there = moveCardToList(base(), 'l', 'pat');
    expect(there.folders.find((f) => f.id === 'l')).toMatchObject({ categoryId: 'pat', cardType: 'leads' });
    expect(cardTypeOf(there, there.folders.find((f) => f.id === 'l')!)).toBe('leads');
    const back = moveCardToList(there, 'l', 'leads');
    expect(back.folders.find((f) => f.id === 'l')!.cardType).toBeUndefined();
    expect(moveCardToList(base(), 'l', 'leads')).toEqual(base());
  });

  it('supplier and staff cards come last in the bookkeeping order', () => {
    const s = state({ categories: [list('x')], folders: [card('s2', 'x', { acctKind: 'supplier', name: 'b', order: 0 }), card('p', 'x', { order: 5 }), card('s1', 'x', { acctKind: 'staff', name: 'a', order: 1 })] });
    expect(foldersOf(s, 'x').map((f) => f.id)).toEqual(['p', 's1', 's2']);
    setSupplierOrder(() => (a, b) => b.name.localeCompare(a.name));
    expect(foldersOf(s, 'x').map((f) => f.id)).toEqual(['p', 's2', 's1']);
  });

  it('contacts sort starred first, then by last activity', () => {
    const s = state({
      categories: [list('a', { defaultKey: 'clients' })],
      folders: [card('old', 'a', { createdAt: '2026-01-01T00:00:00.000Z' }), card('busy', 'a', { createdAt: '2026-01-01T00:00:00.000Z' }), card('star', 'a', { starred: true, createdAt: '2025-01-01T00:00:00.000Z' })],
      tasks: [task('t', 'a', { folderId: 'busy', createdAt: '2026-03-01T00:00:00.000Z' })],
    });
    expect(sortContacts(s, s.folders).map((f) => f.id)).toEqual(['star', 'busy', 'old']);
  });
});

describe('contact forms', () => {
  it('extra values move down when one is removed and empty ones do not count', () => {
    const rec = { phone: '1', phone2: 'a', phone3: 'b', phone4: 'c' };
    expect(shownExtras(rec, 'phone')).toEqual([2, 3, 4]);
    expect(shownExtras(rec, 'email', 2)).toEqual([2]);
    expect({ ...rec, ...removeExtraPatch(rec, 'phone', 3) }).toMatchObject({ phone2: 'a', phone3: 'c', phone4: '', phone6: '' });
    expect(dropEmptyExtras({ phone: '1', phone2: ' ', email3: '' })).toEqual({ phone: '1' });
    expect(formChanged({ phone: '1', phone2: 'x' }, { phone: '1', phone2: '' })).toBe(true);
    expect(formChanged({ phone: '1' }, { phone: '1', phone2: '' })).toBe(false);
  });

  it('updating a client stops the name following it', () => {
    const s = state({ categories: [list('a', { defaultKey: 'clients' })], folders: [card('f', 'a', { client: { name: 'x' }, followClient: true })] });
    const out = updateClient(s, 'f', { email: 'e' });
    expect(out.folders[0]).toMatchObject({ client: { name: 'x', email: 'e' }, followClient: false });
  });
});

describe('finance cards', () => {
  const econ = () =>
    state({
      categories: [list('e', { defaultKey: 'econTrack' }), list('o', { fcards: [{ id: 'main', name: 'theirs' }] })],
      entries: [
        { id: 'e1', listId: 'e', kind: 'income', type: 'salary', amount: 10, note: '', date: '2026-06-02T10:00:00.000Z' },
        { id: 'e2', listId: 'e', cardId: 'main', kind: 'expense', type: 'food', amount: 3.5, note: '', date: '2026-06-03T10:00:00.000Z' },
        { id: 'e3', listId: 'e', cardId: 'b', kind: 'expense', type: 'food', amount: 1, note: '', date: '2026-06-03T10:00:00.000Z' },
      ],
    });

  it('an econTrack list has its implicit main card, which cannot be deleted', () => {
    const s = econ();
    expect(financeCards(s.categories[1])).toEqual([{ id: 'main', name: '' }]);
    expect(canDeleteFinanceCard(s.categories[1], 'main')).toBe(false);
    expect(deleteFinanceCard(s, 'e', 'main')).toBe(s);
    const two = addFinanceCard(s, 'e', 'b', ' Side ');
    expect(two.categories[1].fcards).toEqual([{ id: 'main', name: '' }, { id: 'b', name: 'Side' }]);
    const gone = deleteFinanceCard(two, 'e', 'b');
    expect(gone.entries.map((e) => e.id)).toEqual(['e1', 'e2']);
  });

  it('an entry without a card id counts for the main card', () => {
    expect(monthSums(econ(), 'e', 'main', new Date('2026-06-20T12:00:00Z'))).toEqual({ income: 10, expense: 3.5, balance: 6.5 });
  });

  it('moving onto a list that uses the same card id gives a fresh id and carries entries', () => {
    const out = moveFinanceCard(econ(), 'e', 'main', 'o', 'fresh');
    expect(out.categories[2].fcards!.map((c) => c.id)).toEqual(['main', 'fresh']);
    expect(out.categories[1].fcards).toEqual([]);
    expect(out.entries.filter((e) => e.listId === 'o').map((e) => [e.id, e.cardId])).toEqual([
      ['e1', 'fresh'],
      ['e2', 'fresh'],
    ]);
  });

  it('copies and reorders cards', () => {
    let s = addFinanceCard(econ(), 'e', 'b', 'B');
    const d = duplicateFinanceCard(s, 'e', 'main', 'Main copy', () => 'cp' + Math.random());
    expect(d.state.categories[1].fcards!.map((c) => c.name)).toEqual(['', 'Main copy', 'B']);
    expect(d.state.entries.filter((e) => e.cardId === d.id)).toHaveLength(2);
    s = reorderFinanceCards(s, 'e', ['b']);
    expect(s.categories[1].fcards!.map((c) => c.id)).toEqual(['b', 'main']);
  });

  it.each([
    ['12,5', 12.5],
    ['1.005', 1.01],
    ['₪ 40', 40],
    ['0', null],
    ['abc', null],
    ['1.2.3', null],
  ])('amount %j', (v, want) => expect(parseAmount(v)).toBe(want));

  it('user categories stop at 50 and differ by more than case', () => {
    const fifty = { name: '', financeTypes: { income: Array.from({ length: 50 }, (_, i) => 'L' + i), expense: [] } } as never;
    expect(customTypeBlock(fifty, 'income', 'new')?.reason).toBe('typesFull');
    expect(addCustomType(fifty, 'income', 'new')).toEqual({});
    const one = { financeTypes: { income: ['Rent'], expense: [] } } as never;
    expect(addCustomType(one, 'income', 'rent')).toEqual({});
    expect(addCustomType(one, 'income', '   ')).toEqual({});
    expect(addCustomType(one, 'expense', ' Gym ')).toEqual({ financeTypes: { income: ['Rent'], expense: ['Gym'] } });
  });

  it('sorts offered and user categories by label', () => {
    const t = (k: string) => ({ 'finance.types.other': 'Other', 'finance.types.food': 'Food' })[k] ?? k;
    expect(sortedTypes(['other', 'food'], ['Apples'], t, 'en')).toEqual(['c:Apples', 'food', 'other']);
  });
});

describe('renaming a card', () => {
  it.each([
    ['same as shown', card('c', 'a', { name: 'Dana' }), 'Dana', ' Dana ', {}],
    ['plain card', card('c', 'a', { name: 'Dana' }), 'Dana', 'Rina', { name: 'Rina' }],
    ['built-in card', card('c', 'a', { name: 'x', builtinKey: 'b' }), 'Shown', 'Rina', { ownName: 'Rina', name: 'x' }],
    ['shows another name', card('c', 'a', { name: 'x' }), 'Shown', 'Rina', { ownName: 'Rina' }],
  ])('%s', (_n, c, shown, name, want) => {
    const s = state({ categories: [list('a')], folders: [c] });
    expect(renameCardChecked(s, 'c', name, shown).folders[0]).toMatchObject({ ...c, ...want });
  });
});

describe('older finance lists at load', () => {
  it('home finance entries move into an econTrack list of the same folder', () => {
    const s = state({
      categories: [list('h', { defaultKey: 'homeFinance', suffix: 'S', color: 'red' })],
      groups: [group('g', ['h'], { builtinKey: 'business' })],
      entries: [{ id: 'e', listId: 'h', kind: 'expense', type: 'food', amount: 1, note: '', date: '' }],
    });
    const out = migrateFinance(s);
    expect(out.categories.find((l) => l.id === 'econ-h')).toMatchObject({ defaultKey: 'econTrack', suffix: 'S', color: 'red', financeMode: 'business' });
    expect(out.groups[0].listIds).toEqual(['h', 'econ-h']);
    expect(out.entries[0]).toMatchObject({ listId: 'econ-h', cardId: 'main' });
    expect(migrateFinance(out)).toBe(out);
  });

  it('legacy lists hand their cards to the first econTrack list and go', () => {
    const s = state({
      categories: [list('b', { defaultKey: 'bizFinance', fcards: [{ id: 'main', name: 'x' }], financeMode: 'business' }), list('e', { defaultKey: 'econTrack', fcards: [{ id: 'main', name: '' }] })],
      groups: [group('g', ['b'])],
      entries: [{ id: 'x', listId: 'b', cardId: 'main', kind: 'income', type: 'other', amount: 2, note: '', date: '' }],
    });
    const out = removeLegacyFinanceLists(s);
    expect(out.categories.map((l) => l.id)).toEqual(['inbox', 'e']);
    expect(out.categories[1].fcards!.map((c) => c.id)).toEqual(['main', 'b-main']);
    expect(out.categories[1].financeMode).toBe('business');
    expect(out.entries[0]).toMatchObject({ listId: 'e', cardId: 'b-main' });
    expect(out.groups[0].listIds).toEqual([]);
  });

  it('the new econTrack list wears the colour of a coloured folder', () => {
    const s = state({
      categories: [list('h', { defaultKey: 'homeFinance', color: 'red' })],
      groups: [group('g', ['h'], { color: 'green' })],
      entries: [{ id: 'e', listId: 'h', kind: 'expense', type: 'food', amount: 1, note: '', date: '' }],
    });
    expect(migrateFinance(s).categories.find((l) => l.id === 'econ-h')).toMatchObject({ color: 'green', financeMode: 'personal' });
  });

  it('legacy lists go to the first visible econTrack list by order and leave nothing behind', () => {
    const s = state({
      categories: [
        list('b', { defaultKey: 'bizFinance', fcards: [{ id: 'k', name: 'x' }] }),
        list('late', { defaultKey: 'econTrack', order: 9 }),
        list('hid', { defaultKey: 'econTrack', order: -5, hidden: true }),
        list('first', { defaultKey: 'econTrack', order: 2 }),
      ],
      groups: [group('g', ['b'], { pinIds: ['b'] })],
      folders: [card('c', 'b')],
      tasks: [task('t', 'b')],
      cores: [{ id: 'q', name: 'q', order: 0, cabinetIds: [], groupIds: [], listIds: ['b'] }],
    });
    const out = removeLegacyFinanceLists(s);
    expect(out.categories.find((l) => l.id === 'first')!.fcards!.map((c) => c.id)).toEqual(['main', 'k']);
    expect(stateProblems(out)).toEqual([]);
    expect(out.cores![0].listIds).toEqual([]);
  });

  it('legacy lists wait while home finance entries are still to be moved', () => {
    const s = state({
      categories: [list('h', { defaultKey: 'homeFinance' }), list('e', { defaultKey: 'econTrack' })],
      entries: [{ id: 'x', listId: 'h', kind: 'income', type: 'other', amount: 2, note: '', date: '' }],
    });
    expect(removeLegacyFinanceLists(s)).toBe(s);
    const moved = removeLegacyFinanceLists(migrateFinance(s));
    expect(moved.categories.map((l) => l.id)).toEqual(['inbox', 'e', 'econ-h']);
    expect(moved.entries[0].listId).toBe('econ-h');
  });
});
