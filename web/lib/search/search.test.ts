import { afterEach, describe, expect, it } from 'vitest';
import { card, group, list, state, task } from '../organizer/fixture';
import { installStorePlugins, resetStorePlugins } from '../store/plugins';
import type { AppState } from '../store/types';
import { searchAll, searchRows } from './index';

const t = (k: string, p?: Record<string, string | number>) => (p ? `${k}(${Object.values(p).join(',')})` : k);
const c = { t };
const keysOf = (s: AppState, q: string) => searchAll(s, q, c).map((r) => r.key);

const fixture = (): AppState =>
  state({
    categories: [
      list('he', { name: 'קניות לבית' }),
      list('ar', { name: 'مشتريات المنزل' }),
      list('ja', { name: '買い物リスト' }),
      list('es', { name: 'Café y Niño' }),
      list('cl', { name: 'Clients', defaultKey: 'clients' }),
      list('buy', { name: 'Purchasing', defaultKey: 'purchasing' }),
      list('fin', { name: 'Money', defaultKey: 'econTrack' }),
      list('secret', { name: 'Secret', hidden: true }),
    ],
    groups: [group('g', ['he'], { builtinKey: undefined, name: 'בית ומשפחה' })],
    cabinets: [{ id: 'k', name: 'Archivo ÉLITE', order: 0, groupIds: ['g'] }],
    cores: [{ id: 'q', name: 'مركز العمل', order: 0, cabinetIds: [], groupIds: [], listIds: [] }],
    folders: [
      card('dana', 'cl', { name: 'Dana Levi', client: { name: 'Dana Levi', email: 'dana.levi@example.org', phone: '050-1234567' } }),
      card('sup1', 'buy', { name: 'Supplier card', cardType: 'suppliers', client: { name: 'Olive Co' } }),
    ],
    tasks: [
      task('t1', 'he', { text: 'לקנות חלב', createdAt: '2026-01-01T00:00:00.000Z' }),
      task('t2', 'ja', { text: '牛乳を買う', createdAt: '2026-01-03T00:00:00.000Z', done: true }),
      task('t3', 'es', { text: 'Llamar a JOSÉ', title: 'Llamada', createdAt: '2026-01-02T00:00:00.000Z' }),
      task('t4', 'cl', { text: 'Send contract', folderId: 'dana', createdAt: '2026-01-04T00:00:00.000Z' }),
      task('t5', 'secret', { text: 'Send hidden' }),
      task('anchor', 'es', { text: 'Send anchor', listAnchor: true }),
    ],
    suppliers: [
      { id: 'sup1', name: 'Olive Co', phone: '03-5550000' },
      { id: 'sup2', name: 'Olive Farm', email: 'olives@farm.example' },
      { id: 'sup3', name: 'Dates Ltd', card: true },
    ],
    journal: [
      { id: 'j1', folderId: 'dana', text: 'Meeting about the olive order\nsecond line' },
      { id: 'j2', folderId: 'dana', text: 'olive invoice', crm: true },
    ],
    entries: [{ id: 'e1', listId: 'fin', kind: 'expense', type: 'c:Olive oil', amount: 10, note: 'for the shop', date: '2026-01-01' }],
  });

describe('matching', () => {
  it.each([
    ['Hebrew list and task', 'קנ', ['l:he', 't:t1']],
    ['Hebrew folder', 'משפחה', ['g:g']],
    ['Arabic list', 'المنزل', ['l:ar']],
    ['Arabic core', 'العمل', ['q:q']],
    ['Japanese list and task', '買', ['l:ja', 't:t2']],
    ['accented Latin, any case', 'CAFÉ', ['l:es']],
    ['accented capitals in the data', 'josé', ['t:t3']],
    ['a task title', 'llamada', ['t:t3']],
    ['a drawer with accents', 'élite', ['k:k']],
    ['spaces around the query are trimmed', '  niño ', ['l:es']],
    ['an empty query lists nothing', '   ', []],
    ['an accent is not dropped', 'cafe', []],
    ['a pattern is plain text', '.*', []],
  ])('%s', (_n, q, want) => {
    expect(keysOf(fixture(), q)).toEqual(want);
  });
});

describe('rows', () => {
  it('part of an e-mail address finds the card and shows the address after its list', () => {
    const [row] = searchAll(fixture(), 'levi@exa', c);
    expect(row).toMatchObject({ key: 'f:dana', title: 'Dana Levi', sub: 'search.folderIn(Clients) · dana.levi@example.org', go: '/folder/dana' });
  });

  it('hidden lists, anchors and archived items are never found; tasks come newest first', () => {
    const s = fixture();
    s.tasks.push(task('t6', 'he', { text: 'Send old', archivedAt: '2026-01-01T00:00:00.000Z' }));
    expect(keysOf(s, 'send')).toEqual(['t:t4']);
    s.tasks.push(task('t7', 'he', { text: 'Send newer', createdAt: '2026-02-01T00:00:00.000Z' }));
    expect(keysOf(s, 'send')).toEqual(['t:t7', 't:t4']);
  });

  it('a task in a card opens the card, a plain task its list', () => {
    const rows = searchAll(fixture(), 'send contract', c);
    expect(rows[0]).toMatchObject({ sub: 'Clients / Dana Levi', go: '/folder/dana?task=t4', tip: 'x109d.task' });
    expect(searchAll(fixture(), '牛乳', c)[0]).toMatchObject({ icon: 'checkmark-done', tip: 'x109d.taskDone', go: '/category/ja?task=t2' });
  });

  it('suppliers: a converted one is found as its card; others show the matching value; none without a visible purchasing list', () => {
    expect(keysOf(fixture(), 'olive')).toEqual(['f:sup1', 's:sup2', 'j:j1', 'j:j2', 'e:e1']);
    const rows = searchAll(fixture(), 'farm.exa', c);
    expect(rows).toMatchObject([{ key: 's:sup2', title: 'Olive Farm', sub: 'search.supplier · olives@farm.example', go: '/category/buy' }]);
    expect(searchAll(fixture(), 'olive farm', c)[0].sub).toBe('search.supplier');
    const noBuy = fixture();
    noBuy.categories = noBuy.categories.map((l) => (l.id === 'buy' ? { ...l, hidden: true } : l));
    expect(keysOf(noBuy, 'farm')).toEqual([]);
  });

  it('journal rows take the first line; card notes open the card notes', () => {
    const rows = searchAll(fixture(), 'olive', c).filter((r) => r.key.startsWith('j:'));
    expect(rows).toMatchObject([
      { title: 'Meeting about the olive order', sub: 'journal.title · Dana Levi', go: '/journal/dana' },
      { title: 'olive invoice', sub: 'x101c.crm · Dana Levi', go: '/folder/dana?crm=1' },
    ]);
  });

  it('finance rows show the label, the note and the list', () => {
    expect(searchAll(fixture(), 'shop', c)).toMatchObject([{ key: 'e:e1', title: 'Olive oil · for the shop', sub: 'Money', go: '/category/fin' }]);
  });
});

describe('the row limit', () => {
  afterEach(() => resetStorePlugins());

  it('shows 60 of 75 rows and reports 15 more', () => {
    const s = state({ categories: [list('a', { name: 'A' })], tasks: Array.from({ length: 75 }, (_, i) => task('x' + i, 'a', { text: 'match ' + i })) });
    const r = searchRows(s, 'match', c);
    expect(r.rows).toHaveLength(60);
    expect(r.more).toBe(15);
    expect(r.moreText).toBe('search.more(15)');
    expect(searchRows(s, 'match 7', c).moreText).toBe('');
  });

  it('uses the installed archive view', () => {
    installStorePlugins({ withoutArchived: (s) => ({ ...s, tasks: [] }) });
    expect(keysOf(fixture(), 'send')).toEqual([]);
  });
});

describe('display names', () => {
  it('a bookkeeping core is found by its display name, not its stored one', () => {
    const s = state({ cores: [{ id: 'acc', name: 'stored', order: 0, cabinetIds: [], groupIds: [], listIds: [], builtinKey: 'acct' }] });
    const acctName = (kind: string, r: object) => (kind === 'core' && (r as { id: string }).id === 'acc' ? 'Books 2026' : null);
    expect(searchAll(s, 'books', { t, acctName }).map((r) => [r.key, r.go])).toEqual([['q:acc', '/core?id=acc']]);
    expect(searchAll(s, 'stored', { t, acctName })).toEqual([]);
  });
});
