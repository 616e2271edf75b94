import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState, Category, Task } from '../store/types';
import { addSupplier, deleteSupplier, hasSuppliersToCard, setTaskSupplier, supplierChoices, supplierName, suppliersToCards } from './index';

const list = (id: string, order: number, extra: Partial<Category> = {}): Category => ({ id, name: id, defaultKey: 'purchasing', order, onHome: false, ...extra }) as Category;
const task = (id: string, categoryId: string, supplierId?: string, extra: Partial<Task> = {}): Task => ({ id, categoryId, text: id, important: false, done: false, createdAt: '2026-01-01T00:00:00Z', order: 0, ...(supplierId ? { supplierId } : {}), ...extra }) as Task;

function state(): AppState {
  const s = initialState();
  return {
    ...s,
    categories: [...s.categories, list('buyA', 100), list('buyB', 101), list('hiddenBuy', 99, { hidden: true })],
    tasks: [task('t1', 'buyA', 'sup1'), task('t2', 'buyB', 'sup1'), task('t3', 'buyB', 'sup1'), task('t4', 'buyB', 'sup1', { done: true }), task('t5', 'buyB', 'sup2')],
    suppliers: [
      { id: 'sup1', name: 'Paper & Co', phone: '0123', field: 'stationery', contact: ' Ann ', createdAt: '2025-01-01T00:00:00Z' },
      { id: 'sup2', name: 'Ink Ltd' },
    ],
  };
}

describe('purchase-list suppliers', () => {
  it('clears a deleted supplier from every task', () => {
    const s = deleteSupplier(state(), 'sup1');
    expect(s.suppliers.map((x) => x.id)).toEqual(['sup2']);
    expect(s.tasks.filter((t) => t.supplierId === 'sup1')).toEqual([]);
  });

  it('turns each record into a card in the list holding most of its tasks, with its open tasks on it', () => {
    const s = suppliersToCards(state());
    const card = s.folders.find((f) => f.id === 'sup1')!;
    expect(card).toMatchObject({ categoryId: 'buyB', name: 'Paper & Co', cardType: 'suppliers', followClient: false, createdAt: '2025-01-01T00:00:00Z' });
    expect(card.client).toEqual({ name: 'Ann', phone: '0123', notes: 'stationery', field: 'stationery' });
    expect(s.tasks.filter((t) => t.folderId === 'sup1').map((t) => t.id)).toEqual(['t2', 't3']);
    expect(s.suppliers.every((x) => x.card)).toBe(true);
    expect(hasSuppliersToCard(s)).toBe(false);
    expect(suppliersToCards(s)).toBe(s);
  });

  it('converts nothing without a purchase list to hold the cards', () => {
    const s = { ...state(), categories: initialState().categories };
    expect(hasSuppliersToCard(s)).toBe(false);
    expect(suppliersToCards(s)).toBe(s);
  });

  it('offers cards and old records for a task, sorted by name, and names either', () => {
    let s = addSupplier(state(), { id: 'sup3', name: '  Apex  ' });
    s = { ...suppliersToCards({ ...s, suppliers: s.suppliers.filter((x) => x.id === 'sup1') }), suppliers: s.suppliers.map((x) => (x.id === 'sup1' ? { ...x, card: true } : x)) };
    expect(supplierChoices(s).map((c) => c.name)).toEqual(['Apex', 'Ink Ltd', 'Paper & Co']);
    s = setTaskSupplier(s, 't5', 'sup3');
    expect(supplierName(s, s.tasks.find((t) => t.id === 't5')!.supplierId)).toBe('Apex');
    expect(setTaskSupplier(s, 't5', null).tasks.find((t) => t.id === 't5')!.supplierId).toBeUndefined();
  });

  it('offers a card made in a purchase list, which has no type of its own, but not a client card elsewhere', () => {
    const s = state();
    s.categories.push({ id: 'cl', name: 'cl', defaultKey: 'clients', order: 5 } as Category);
    s.folders = [
      { id: 'own', categoryId: 'buyA', name: 'Made here', order: 0, client: { name: 'Made here' } },
      { id: 'cli', categoryId: 'cl', name: 'A client', order: 0, client: { name: 'A client' } },
    ] as never;
    expect(supplierChoices(s).map((c) => c.id)).toEqual(['sup2', 'own', 'sup1']);
  });
});
