import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { currentAlert, finishAlert } from '../../alerts/queue';
import { clearSel, selKeys, setSel } from '../../organizer/ui/dnd/selection';
import type { StoreValue } from '../../store/store';
import { addCard } from '../changes';
import { card } from '../fixtures.test-util';
import { getFiles, resetFilesStore, setFiles } from '../store';
import { fileMenuRows } from './fileMenu';
import { deleteSelected, liveSelected } from './FileSelArea';
import { FILES_SCOPE } from './selScope';

const t = (k: string, p?: Record<string, string | number>) => (p ? `${k} ${JSON.stringify(p)}` : k);
const st = (categories: { id: string; acctKey?: string }[]) => ({ t, state: { categories }, notify: vi.fn(), categoryName: (l: { id: string }) => l.id }) as unknown as StoreValue;

function press(label: string) {
  const a = currentAlert();
  expect(a).toBeTruthy();
  const b = a!.buttons.find((x) => x.text === label)!;
  finishAlert(a!.id, b);
  b.onPress?.();
}

beforeEach(() => {
  resetFilesStore();
  setFiles((s) => ['a', 'b', 'c', 'd'].reduce((acc, id) => addCard(acc, card(id, 'h' + id, { place: id === 'd' ? { list: 'books' } : undefined })), s));
});
afterEach(() => {
  clearSel();
  while (currentAlert()) finishAlert(currentAlert()!.id);
});

describe('several documents at once', () => {
  it('counts only the selected cards that are still live', () => {
    setFiles((s) => ({ ...s, cards: { ...s.cards, b: { ...s.cards.b, deletedAt: '2026-12-02T00:00:00Z' } } }));
    expect(liveSelected(['a', 'b', 'gone', 'c'], getFiles().cards)).toEqual(['a', 'c']);
  });

  it('trashes every selected card after one confirmation, and nothing when it is cancelled', () => {
    setSel(FILES_SCOPE, ['a', 'c']);
    deleteSelected(t);
    press('menu.cancel');
    expect(Object.values(getFiles().cards).filter((c) => c.deletedAt)).toEqual([]);
    deleteSelected(t);
    expect(currentAlert()!.message).toBe('x148f.deleteManyQ {"count":2}');
    press('x150f.delete');
    expect(['a', 'b', 'c'].map((id) => !!getFiles().cards[id].deletedAt)).toEqual([true, false, true]);
    expect(currentAlert()).toBeNull();
    expect(selKeys(FILES_SCOPE)).toEqual([]);
  });

  it("a selected card's menu deletes the whole selection; an unselected one only itself", () => {
    setSel(FILES_SCOPE, ['a', 'b']);
    fileMenuRows(st([]), getFiles().cards.c).find((r) => r.label === 'x150f.delete')!.onPress!();
    press('x150f.delete');
    expect(Object.values(getFiles().cards).filter((c) => c.deletedAt).map((c) => c.id)).toEqual(['c']);
    fileMenuRows(st([]), getFiles().cards.a).find((r) => r.label === 'x150f.delete')!.onPress!();
    expect(currentAlert()!.message).toBe('x148f.deleteManyQ {"count":2}');
    press('x150f.delete');
    expect(Object.values(getFiles().cards).filter((c) => !c.deletedAt).map((c) => c.id)).toEqual(['d']);
  });

  it('"Select several" starts a selection with the card', () => {
    fileMenuRows(st([]), getFiles().cards.b).find((r) => r.label === 'x151c.selectMany')!.onPress!();
    expect(selKeys(FILES_SCOPE)).toEqual(['b']);
  });
});

describe('the define-document entry', () => {
  it.each([
    ['in a bookkeeping list', 'd', [{ id: 'books', acctKey: 'general' }], true],
    ['in a plain list', 'd', [{ id: 'books' }], false],
    ['not placed', 'a', [{ id: 'books', acctKey: 'general' }], false],
  ])('%s: offered %s', (_n, id, lists, shown) => {
    const labels = fileMenuRows(st(lists), getFiles().cards[id]).map((r) => r.label);
    expect(labels.includes('x17acctui.defineDoc')).toBe(shown);
    if (shown) expect(labels.indexOf('x17acctui.defineDoc')).toBe(labels.indexOf('x17files.pagesEdit') + 1);
  });
});
