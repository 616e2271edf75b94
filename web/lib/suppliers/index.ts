// Suppliers of purchase lists: the older plain records of the "suppliers"
// collection, their conversion into supplier cards, and the choices a
// purchase task offers. (Bookkeeping's supplier cards are another thing.)
import { isPurchaseList } from '../organizer/listTypes';
import { canHoldCard, cardTypeOf } from '../organizer/smartCards';
import type { AppState, Category, SmartCard, Supplier, Task } from '../store/types';

const trimmed = (v: unknown) => (typeof v === 'string' ? v.trim() : '');

export function addSupplier(s: AppState, supplier: Supplier): AppState {
  if (!supplier.id || !trimmed(supplier.name) || s.suppliers.some((x) => x.id === supplier.id)) return s;
  return { ...s, suppliers: [...s.suppliers, { ...supplier, name: trimmed(supplier.name), createdAt: supplier.createdAt ?? new Date().toISOString() }] };
}

export function updateSupplier(s: AppState, id: string, changes: Partial<Supplier>): AppState {
  if (!s.suppliers.some((x) => x.id === id)) return s;
  return { ...s, suppliers: s.suppliers.map((x) => (x.id === id ? { ...x, ...changes, id } : x)) };
}

/** Removes the record and clears it from every task that names it. */
export function deleteSupplier(s: AppState, id: string): AppState {
  if (!s.suppliers.some((x) => x.id === id)) return s;
  return {
    ...s,
    suppliers: s.suppliers.filter((x) => x.id !== id),
    tasks: s.tasks.map((t) => (t.supplierId === id ? withoutSupplier(t) : t)),
  };
}

function withoutSupplier(t: Task): Task {
  const { supplierId: _drop, ...rest } = t;
  return rest as Task;
}

export function setTaskSupplier(s: AppState, taskId: string, supplierId: string | null | undefined): AppState {
  const t = s.tasks.find((x) => x.id === taskId);
  if (!t || (t.supplierId ?? null) === (supplierId ?? null)) return s;
  return { ...s, tasks: s.tasks.map((x) => (x.id !== taskId ? x : supplierId ? { ...x, supplierId } : withoutSupplier(x))) };
}

const collator = (lang: string | null | undefined) => {
  try {
    return new Intl.Collator(lang || undefined, { sensitivity: 'base', numeric: true });
  } catch {
    return new Intl.Collator(undefined, { sensitivity: 'base', numeric: true });
  }
};

export function suppliersSorted(s: AppState): Supplier[] {
  const c = collator(s.settings?.language);
  return [...s.suppliers].sort((a, b) => c.compare(a.name ?? '', b.name ?? ''));
}

/** Visible purchase lists, not task wrappers, unshared or in a share this user owns, in list order. */
export function supplierTargetLists(s: AppState): Category[] {
  const owned = new Set((s.shares ?? []).filter((x) => x.role === 'owner').map((x) => x.id));
  return s.categories
    .filter((l) => !l.hidden && !l.archivedAt && isPurchaseList(l) && canHoldCard(s, 'suppliers', l) && (!l.shareId || owned.has(l.shareId)))
    .sort((a, b) => (a.order ?? 0) - (b.order ?? 0));
}

export function hasSuppliersToCard(s: AppState): boolean {
  return s.suppliers.some((x) => !x.card) && supplierTargetLists(s).length > 0;
}

/**
 * Turns each old record into a supplier card with the same id in the purchase list holding most of
 * its tasks (ties: the first list); the record's fields become the card's contact fields and the
 * list's plain open tasks naming it move onto the card. Converting twice changes nothing.
 */
export function suppliersToCards(s: AppState): AppState {
  if (!hasSuppliersToCard(s)) return s;
  const lists = supplierTargetLists(s);
  let folders = s.folders;
  let tasks = s.tasks;
  const suppliers = s.suppliers.map((sup) => {
    if (sup.card) return sup;
    if (!folders.some((f) => f.id === sup.id)) {
      let best = lists[0];
      let most = -1;
      for (const l of lists) {
        const n = tasks.filter((t) => t.categoryId === l.id && t.supplierId === sup.id).length;
        if (n > most) {
          most = n;
          best = l;
        }
      }
      const mine = folders.filter((f) => f.categoryId === best.id);
      const client: Record<string, string> = {};
      const put = (k: string, v: unknown) => {
        const t = trimmed(v);
        if (t) client[k] = t;
      };
      put('name', sup.contact);
      put('phone', sup.phone);
      put('email', sup.email);
      put('address', sup.address);
      put('notes', sup.field);
      put('field', sup.field);
      const card: SmartCard = {
        id: sup.id,
        categoryId: best.id,
        name: trimmed(sup.name),
        order: mine.length ? Math.max(...mine.map((f) => f.order)) + 1 : 0,
        client: client as SmartCard['client'],
        followClient: false,
        cardType: 'suppliers',
        createdAt: sup.createdAt ?? new Date().toISOString(),
      };
      folders = [...folders, card];
      tasks = tasks.map((t) => (t.categoryId === best.id && t.supplierId === sup.id && !t.folderId && !t.listAnchor && !t.done ? { ...t, folderId: sup.id } : t));
    }
    return { ...sup, card: true };
  });
  return { ...s, folders, tasks, suppliers };
}

export interface SupplierChoice {
  id: string;
  name: string;
  field?: string;
}

/** Supplier cards of visible lists, then old records not yet cards; sorted by name. */
export function supplierChoices(s: AppState): SupplierChoice[] {
  const visible = new Set(s.categories.filter((l) => !l.hidden && !l.archivedAt).map((l) => l.id));
  // A card made in a purchase list is a supplier card by its list, without a type of its own.
  const cards = s.folders.filter((f) => cardTypeOf(s, f) === 'suppliers' && f.client && !f.archivedAt && visible.has(f.categoryId));
  const ids = new Set(s.folders.map((f) => f.id));
  const out: SupplierChoice[] = [
    ...cards.map((f) => ({ id: f.id, name: f.name, field: trimmed((f.client as Record<string, unknown> | undefined)?.field) || undefined })),
    ...s.suppliers.filter((x) => !x.card && !ids.has(x.id)).map((x) => ({ id: x.id, name: x.name, field: trimmed(x.field) || undefined })),
  ];
  const c = collator(s.settings?.language);
  return out.sort((a, b) => c.compare(a.name, b.name));
}

export function supplierName(s: AppState, id: string | null | undefined): string {
  if (!id) return '';
  return s.folders.find((f) => f.id === id)?.name ?? s.suppliers.find((x) => x.id === id)?.name ?? '';
}
