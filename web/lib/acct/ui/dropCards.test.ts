import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const alerts: { title: string; body: string }[] = [];
vi.mock('../../alerts/queue', () => ({ showAlert: (title: string, body: string) => void alerts.push({ title, body }) }));

import { getFiles, resetFilesStore, setFiles } from '../../files/store';
import type { FileCard, FilesState } from '../../files/types';
import type { AppState } from '../../store/types';
import type { StoreValue } from '../../store/store';
import { clearUndo, undoStack } from '../../store/undo';
import { planDrop } from '../dropCards';
import { registerAcctMoved } from '../guard';
import { closeLedger, getLedger, initLedger, readyDb, type LedgerDoc } from '../ledger';
import { memoryLedgerStore } from '../ledgerFs';
import { copyCards, moveCards } from './docMenu';
import { dropOwnCards } from './dropCards';

const card = (id: string, list: string | undefined, extra: Partial<FileCard> = {}): FileCard =>
  ({ id, files: [{ hash: 'h' + id, kind: 'pdf', size: 1 }], createdAt: '2026-01-01T00:00:00Z', ...(list ? { place: { list } } : {}), ...extra }) as FileCard;
const filesOf = (...cards: FileCard[]): FilesState => ({ cards: Object.fromEntries(cards.map((c) => [c.id, c])), blobs: {} }) as FilesState;

const STATE = {
  categories: [
    { id: 'plain', name: 'Plain' },
    { id: 'other', name: 'Other' },
    { id: 'sharedList', name: 'Shared', shareId: 'sh1' },
    { id: 'inSharedDrawer', name: 'In a shared drawer' },
    { id: 'gen', name: 'General', acctKey: 'general' },
    { id: 'exp', name: 'All expenses', acctKey: 'expAll' },
    { id: 'toId', name: 'To identify', acctKey: 'toIdentify' },
  ],
  groups: [
    { id: 'g1', name: 'G1', listIds: ['inSharedDrawer'] },
    { id: 'gBooks', name: 'Docs', listIds: ['gen', 'exp', 'toId'] },
  ],
  cabinets: [
    { id: 'cab1', name: 'Shared drawer', groupIds: ['g1'], shareId: 'sh2' },
    { id: 'books', name: 'Books', groupIds: ['gBooks'], builtinKey: 'acct:books' },
  ],
  cores: [{ id: 'acct1', name: 'Books', builtinKey: 'acct', acct: { year: '2026', mode: 'business', period: 'bi', start: 1, currency: 'GBP', country: 'GB' }, cabinetIds: ['books'], groupIds: [], listIds: [] }],
  folders: [],
  tasks: [],
} as unknown as AppState;

const notes: string[] = [];
const st = {
  state: STATE,
  t: (k: string, o?: Record<string, unknown>) => (o?.name ? `${k}:${o.name}` : k),
  notify: (text: string) => void notes.push(text),
  categoryName: (l: { name: string }) => l.name,
  folderName: (f: { name: string }) => f.name,
} as unknown as StoreValue;

const FIXTURE = () => filesOf(card('a', 'plain'), card('out', 'gen', { outAcct: true }), card('b', 'exp'), card('loose', undefined));

beforeEach(() => {
  resetFilesStore({ getItem: async () => null, setItem: async () => undefined, removeItem: async () => undefined } as never);
  setFiles(() => FIXTURE());
  clearUndo();
  alerts.length = 0;
  notes.length = 0;
});

const undo = () => undoStack.undo(() => undefined);

describe('moving documents to a place', () => {
  it.each([
    ['a plain list', 'a', 'other', null],
    ['a shared list', 'a', 'sharedList', 'x17files.sharedListTitle'],
    ['a list held by a shared drawer', 'a', 'inSharedDrawer', 'x17files.sharedListTitle'],
    ['outside bookkeeping, to an accounting list', 'out', 'exp', 'x17acctui.outAcct'],
    ['outside bookkeeping, to a plain list', 'out', 'plain', null],
    ['an accounting document to the general list', 'b', 'gen', null],
  ])('%s', (_, id, list, refusal) => {
    const was = getFiles().cards[id].place;
    const ok = moveCards(st, [id], { list });
    if (refusal) {
      expect(ok).toBe(false);
      expect(alerts.map((a) => a.title)).toEqual([refusal]);
      expect(getFiles().cards[id].place).toEqual(was);
      expect(undoStack.count).toBe(0);
    } else {
      expect(ok).toBe(true);
      expect(alerts).toEqual([]);
      expect(getFiles().cards[id].place).toEqual({ list });
      expect(getFiles().cards[id].solo).toBe(true);
      expect(undo()).toBe(true);
      expect(getFiles().cards[id].place).toEqual(was);
      expect(getFiles().cards[id].solo).toBeUndefined();
    }
  });

  it('copies are refused in a shared list and made elsewhere', () => {
    expect(copyCards(st, ['a'], { list: 'sharedList' })).toBe(false);
    expect(Object.keys(getFiles().cards)).toHaveLength(4);
    expect(copyCards(st, ['a'], { list: 'other' })).toBe(true);
    const copies = Object.values(getFiles().cards).filter((c) => c.dupOf === 'a');
    expect(copies.map((c) => c.place)).toEqual([{ list: 'other' }]);
  });
});

describe('dropping document cards on a place', () => {
  it.each([
    ['on another list: a move', ['a'], { place: { list: 'other' } }, { kind: 'move', ids: ['a'], place: { list: 'other' } }],
    ['with Alt: a copy', ['a'], { place: { list: 'other' }, copy: true }, { kind: 'copy', ids: ['a'], place: { list: 'other' } }],
    ['back on its own list: nothing', ['a'], { place: { list: 'plain' } }, { kind: 'none' }],
    ['an unplaced card on Instant Files: nothing', ['loose'], { place: null }, { kind: 'none' }],
    ['a placed card on Instant Files: unplaced', ['a'], {}, { kind: 'move', ids: ['a'], place: { list: '' } }],
    ['on an accounting core: its general list', ['a'], { acctCore: 'acct1' }, { kind: 'move', ids: ['a'], place: { list: 'gen' } }],
    ['on the core it is already in: nothing', ['b'], { acctCore: 'acct1' }, { kind: 'none' }],
    ['on its own core’s automatic list: explained', ['b'], { place: { list: 'toId' } }, { kind: 'auto', list: 'toId' }],
    ['a deleted card: nothing', ['gone'], { place: { list: 'other' } }, { kind: 'none' }],
  ])('%s', (_, ids, target, want) => {
    expect(planDrop(STATE, getFiles(), ids, target)).toEqual(want);
  });

  it('a drop on a shared list is refused like the menu, a drop elsewhere moves with an undo', () => {
    dropOwnCards(st, ['a'], { place: { list: 'sharedList' } });
    expect(alerts.map((a) => a.title)).toEqual(['x17files.sharedListTitle']);
    expect(getFiles().cards.a.place).toEqual({ list: 'plain' });
    dropOwnCards(st, ['a'], { place: { list: 'other' } });
    expect(getFiles().cards.a.place).toEqual({ list: 'other' });
    expect(notes).toEqual(['x17files.movedTo:Other']);
    undo();
    expect(getFiles().cards.a.place).toEqual({ list: 'plain' });
  });

  it('an outside-bookkeeping document dropped on the core goes to its general list', () => {
    setFiles((f) => ({ ...f, cards: { ...f.cards, out: { ...f.cards.out, place: { list: 'plain' } } } }));
    dropOwnCards(st, ['out'], { acctCore: 'acct1' });
    expect(alerts).toEqual([]);
    expect(getFiles().cards.out.place).toEqual({ list: 'gen' });
    dropOwnCards(st, ['out'], { place: { list: 'exp' } });
    expect(alerts.map((a) => a.title)).toEqual(['x17acctui.outAcct']);
    expect(getFiles().cards.out.place).toEqual({ list: 'gen' });
  });
});

describe('the undo of a move into a supplier\'s card', () => {
  let unregister: () => void = () => undefined;
  beforeEach(async () => {
    await initLedger(memoryLedgerStore('u/t' + Math.random(), new Map()), 'dev', 'u' + Math.random());
    readyDb()!.putDoc({ fileId: 'b', coreId: 'acct1', kind: 'invoice', dir: 'exp', supplierId: 'harbour', total: 120 } as LedgerDoc);
    // The bookkeeping logic files the document under the supplier it was dropped on.
    unregister = registerAcctMoved((ids, place) => {
      for (const id of ids as string[]) readyDb()!.putDoc({ fileId: id, supplierId: (place as { folder?: string }).folder, manual: true });
    });
  });
  afterEach(async () => {
    unregister();
    await closeLedger();
  });

  it('gives the document its supplier back, and the redo takes it again', () => {
    expect(moveCards(st, ['b'], { list: 'exp', folder: 'generalSupplier' })).toBe(true);
    expect(getLedger().docs.b).toMatchObject({ supplierId: 'generalSupplier', manual: true });
    undo();
    expect(getFiles().cards.b.place).toEqual({ list: 'exp' });
    expect(getLedger().docs.b.supplierId).toBe('harbour');
    expect(getLedger().docs.b.manual).toBeUndefined();
    expect(getLedger().docs.b.total).toBe(120);
    undoStack.redo(() => undefined);
    expect(getFiles().cards.b.place).toEqual({ list: 'exp', folder: 'generalSupplier' });
    expect(getLedger().docs.b.supplierId).toBe('generalSupplier');
  });
});
