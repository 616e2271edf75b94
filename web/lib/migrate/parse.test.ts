import { describe, expect, it } from 'vitest';
import { parse, type ParseDeps } from './parse';
import { BACKUP_KEY } from './cleanNames';

const NOW = Date.UTC(2026, 11, 20, 12);
const DAY = 86_400_000;

function memoryBackup() {
  const store = new Map<string, string>();
  return {
    store,
    putIfEmpty(key: string, value: string) {
      if (!store.has(key)) store.set(key, value);
    },
  };
}

function deps(extra: Partial<ParseDeps> = {}): ParseDeps {
  return {
    now: () => NOW,
    translate: (lang, key) => `[${lang}:${key}]`,
    deviceLanguage: () => 'en',
    backup: memoryBackup(),
    random: () => 0.5,
    ...extra,
  };
}

const inbox = { id: 'inbox', defaultKey: 'inbox', icon: 'flash', onHome: true, isInbox: true, order: 0 };
const run = (doc: object, d: ParseDeps = deps()) => parse(JSON.stringify(doc), d);
const list = (s: ReturnType<typeof parse>, id: string) => s.categories.find((c) => c.id === id);

describe('reading the text', () => {
  it.each([['not json', '{'], ['a number', '42'], ['null', 'null'], ['an array', '[]']])('rejects %s', (_n, raw) => {
    expect(() => parse(raw, deps())).toThrow();
  });

  it('fills a nearly empty document to the current shape', () => {
    const s = run({});
    expect(s.version).toBe(14);
    expect(s.categories.map((c) => c.id)).toEqual(['inbox']);
    expect(s.settings).toMatchObject({ background: 'gradYellow', reminderTime: '09:00' });
    for (const c of ['folders', 'groups', 'cabinets', 'tasks', 'entries', 'contactGroups', 'suppliers', 'journal', 'trash'] as const) {
      expect(s[c]).toEqual([]);
    }
  });

  it('keeps unknown fields of the document, its settings and its records across load and save', () => {
    const doc = {
      version: 14,
      futureField: { a: 1 },
      categories: [{ ...inbox, extra: 'x' }],
      tasks: [{ id: 't', categoryId: 'inbox', text: 'a', important: false, done: false, createdAt: 'x', order: 0, later: [1, 2] }],
      settings: { name: 'Dana', someNewSetting: true },
    };
    const once = run(doc);
    const twice = parse(JSON.stringify(once), deps());
    expect(twice).toEqual(once);
    expect(twice.futureField).toEqual({ a: 1 });
    expect(twice.categories[0].extra).toBe('x');
    expect(twice.tasks[0].later).toEqual([1, 2]);
    expect(twice.settings.someNewSetting).toBe(true);
  });

  it('puts back a missing inbox and skips records that are not objects', () => {
    const s = run({ version: 14, categories: [null, 5, { id: 'a', icon: 'list', order: 2, onHome: false }] });
    expect(s.categories.map((c) => c.id)).toEqual(['inbox', 'a']);
  });
});

describe('version steps on lists', () => {
  it('a version 1 typed list coloured blue ends without a colour', () => {
    const s = run({ version: 1, categories: [inbox, { id: 'x1', defaultKey: 'clients', icon: 'people', order: 1, onHome: false, color: 'red' }] });
    expect(list(s, 'x1')!.color).toBeUndefined();
  });

  it.each([
    ['an untouched default list is removed', [], false],
    ['a default list holding a task stays', [{ id: 't', categoryId: 'work' }], true],
  ])('version 5: %s', (_n, tasks, stays) => {
    const s = run({ version: 5, categories: [inbox, { id: 'work', defaultKey: 'work', icon: 'x', order: 1, onHome: false }], tasks });
    expect(!!list(s, 'work')).toBe(stays);
  });

  it('resets the inbox, and drops its name only for documents below 7', () => {
    const stored = { ...inbox, name: 'Mine', color: 'red', icon: 'other', onHome: false, hidden: true };
    const old = list(run({ version: 6, categories: [stored] }), 'inbox')!;
    expect(old).toMatchObject({ icon: 'flash', onHome: true, hidden: false });
    expect(old.color).toBeUndefined();
    expect(old.name).toBeUndefined();
    expect(list(run({ version: 7, categories: [stored] }), 'inbox')!.name).toBe('Mine');
  });

  it('renames old finance and general types', () => {
    const s = run({
      version: 11,
      categories: [inbox, { id: 'f', defaultKey: 'bizFinance', icon: 'x', order: 1, onHome: false }, { id: 'g', defaultKey: 'bizGeneral', icon: 'x', order: 2, onHome: false }],
      groups: [{ id: 'G', name: 'n', builtinKey: 'business', listIds: ['f', 'g'], order: 0 }],
    });
    expect(list(s, 'f')).toMatchObject({ defaultKey: 'homeFinance', icon: 'wallet' });
    expect(list(s, 'g')).toMatchObject({ defaultKey: 'general', icon: 'list' });
  });

  it('below 12, an unused locked list without a pin loses its use time', () => {
    const s = run({
      version: 11,
      categories: [
        inbox,
        { id: 'a', defaultKey: 'purchasing', icon: 'x', order: 1, onHome: false, usedAt: 'T' },
        { id: 'b', defaultKey: 'purchasing', icon: 'x', order: 2, onHome: false, usedAt: 'T', pinned: true },
        { id: 'c', defaultKey: 'purchasing', icon: 'x', order: 3, onHome: false, usedAt: 'T' },
      ],
      tasks: [{ id: 't', categoryId: 'c' }],
      groups: [{ id: 'G', name: 'n', builtinKey: 'business', listIds: ['a', 'b', 'c'], lockedIds: ['a', 'b', 'c'], order: 0 }],
    });
    expect(['a', 'b', 'c'].map((id) => list(s, id)!.usedAt)).toEqual([undefined, 'T', 'T']);
  });

  it('below 9, plain lists outside folders become untyped with the translated name', () => {
    const s = run({
      version: 8,
      settings: { language: 'es' },
      categories: [
        inbox,
        { id: 'a', defaultKey: 'shopping', suffix: '2', icon: 'x', order: 1, onHome: false },
        { id: 'b', defaultKey: 'marketing', name: 'Ads', suffix: '3', icon: 'x', order: 2, onHome: false },
        { id: 'c', defaultKey: 'general', icon: 'x', order: 3, onHome: false },
        { id: 'd', defaultKey: 'clients', icon: 'x', order: 4, onHome: false },
      ],
      groups: [{ id: 'G', name: 'n', builtinKey: 'home', listIds: ['c'], order: 0 }],
    });
    expect(list(s, 'a')).toMatchObject({ name: '[es:defaultCategories.shopping] 2' });
    expect(list(s, 'a')!.defaultKey).toBeUndefined();
    expect(list(s, 'b')).toMatchObject({ name: 'Ads' });
    expect(list(s, 'b')!.suffix).toBeUndefined();
    expect(list(s, 'c')!.defaultKey).toBe('general');
    expect(list(s, 'd')!.defaultKey).toBe('clients');
  });

  it('below 9 without a settings language uses the device language', () => {
    const s = run({ version: 8, categories: [inbox, { id: 'a', defaultKey: 'general', icon: 'x', order: 1, onHome: false }] }, deps({ deviceLanguage: () => 'ja' }));
    expect(list(s, 'a')!.name).toBe('[ja:defaultCategories.general]');
  });

  it('below 7, health lists take their fixed Hebrew name', () => {
    const s = run({ version: 6, categories: [inbox, { id: 'h', defaultKey: 'health', suffix: 'x', icon: 'x', order: 1, onHome: false }] });
    expect(list(s, 'h')).toMatchObject({ name: 'בריאות x' });
  });

  it.each([
    [2, 'studies', false, true],
    [3, 'studies', false, false],
    [9, 'shopping', true, false],
    [10, 'shopping', true, true],
  ])('version %i: list %s shown on home %s becomes %s', (version, id, before, want) => {
    const s = run({ version, categories: [inbox, { id, name: 'n', icon: 'x', order: 1, onHome: before }] });
    expect(list(s, id)!.onHome).toBe(want);
  });
});

describe('normalisers at every load', () => {
  it('keeps a list in two folders only in the one with the smaller order, and never the inbox', () => {
    const s = run({
      version: 14,
      categories: [inbox, { id: 'a', icon: 'x', order: 1, onHome: false, name: 'A' }],
      groups: [
        { id: 'late', name: 'Late', builtinKey: 'mine', listIds: ['a', 'inbox'], order: 5 },
        { id: 'early', name: 'Early', builtinKey: 'mine', listIds: ['a'], order: 1 },
      ],
    });
    expect(s.groups.map((g) => [g.id, g.listIds])).toEqual([['early', ['a']], ['late', []]]);
  });

  it('a folder without built-in key named Team becomes a user folder with suffix Team', () => {
    const s = run({ version: 14, groups: [{ id: 'g', name: 'Team', listIds: [], order: 0 }] });
    expect(s.groups[0]).toMatchObject({ builtinKey: 'mine', suffix: 'Team' });
  });

  it('drops expired trash entries and an old reset backup', () => {
    const fresh = { id: 'a', kind: 'tasks', title: 'a', deletedAt: new Date(NOW - DAY).toISOString(), tasks: [] };
    const old = { ...fresh, id: 'b', deletedAt: new Date(NOW - 30 * DAY).toISOString() };
    const s = run({ version: 14, trash: [fresh, old], resetBackup: { at: new Date(NOW - DAY).toISOString(), data: {} } });
    expect(s.trash.map((e) => e.id)).toEqual(['a']);
    expect(s.resetBackup).toBeUndefined();
    const recent = run({ version: 14, resetBackup: { at: new Date(NOW - DAY + 1).toISOString(), data: {} } });
    expect(recent.resetBackup).toBeDefined();
  });

  it('removes plain smart cards, keeps contact and accounting cards, and empties contact groups', () => {
    const s = run({
      version: 14,
      categories: [inbox, { id: 'L', defaultKey: 'clients', icon: 'x', order: 1, onHome: false }],
      folders: [
        { id: 'plain', categoryId: 'L', name: 'p', order: 0, createdAt: 'x', onHome: true },
        { id: 'contact', categoryId: 'L', name: 'c', order: 1, createdAt: 'x', client: { name: 'Ann' }, contactGroupId: 'G', alsoIn: ['x'] },
        { id: 'acct', categoryId: 'L', name: 'a', order: 2, createdAt: 'x', acctKind: 'bank' },
      ],
      contactGroups: [{ id: 'G', categoryId: 'L', name: 'VIP', createdAt: 'x' }],
      tasks: [{ id: 't', categoryId: 'L', folderId: 'plain' }],
    });
    expect(s.folders.map((c) => c.id)).toEqual(['contact', 'acct']);
    expect(s.folders[0].contactGroupId).toBeUndefined();
    expect(s.folders[0].alsoIn).toBeUndefined();
    expect(s.contactGroups).toEqual([]);
    expect(s.tasks[0]).toMatchObject({ id: 't', categoryId: 'L' });
    expect(s.tasks[0].folderId).toBeUndefined();
  });

  it('rebuilds trash entries around removed cards', () => {
    const at = new Date(NOW - DAY).toISOString();
    const s = run({
      version: 14,
      trash: [
        { id: 'cg', kind: 'contactGroup', title: 'g', deletedAt: at, contactGroup: { group: {}, folderIds: [] } },
        { id: 'plainWithTasks', kind: 'folder', title: 'p', deletedAt: at, folder: { folder: { id: 'p1' }, tasks: [{ id: 't1', folderId: 'p1' }], journal: [] } },
        { id: 'plainEmpty', kind: 'folder', title: 'p', deletedAt: at, folder: { folder: { id: 'p2' }, tasks: [], journal: [] } },
        { id: 'contactNotes', kind: 'folder', title: 'c', deletedAt: at, folder: { folder: { id: 'c1', client: {}, contactGroupId: 'G' }, tasks: [], journal: [{ id: 'n', folderId: 'c1' }] } },
        { id: 'tasks', kind: 'tasks', title: 't', deletedAt: at, tasks: [{ id: 't2', folderId: 'p1' }, { id: 't3', folderId: 'c1' }] },
        {
          id: 'list', kind: 'list', title: 'l', deletedAt: at,
          list: { category: { id: 'L' }, folders: [{ id: 'p3' }, { id: 'c3', client: {} }], contactGroups: [{ id: 'G' }], entries: [], tasks: [{ id: 't4', folderId: 'p3' }], groupIds: [], journal: [] },
        },
      ],
    });
    const byId = Object.fromEntries(s.trash.map((e) => [e.id, e]));
    expect(Object.keys(byId).sort()).toEqual(['contactNotes', 'list', 'plainWithTasks', 'tasks']);
    expect(byId.plainWithTasks).toMatchObject({ kind: 'tasks', tasks: [{ id: 't1' }] });
    expect(byId.plainWithTasks.tasks![0].folderId).toBeUndefined();
    expect(byId.plainWithTasks.folder).toBeUndefined();
    expect(byId.contactNotes.folder!.journal).toEqual([{ id: 'n', folderId: 'c1' }]);
    expect(byId.contactNotes.folder!.folder.contactGroupId).toBeUndefined();
    expect(byId.tasks.tasks!.map((t) => t.folderId)).toEqual([undefined, 'c1']);
    expect(byId.list.list!.folders.map((c) => c.id)).toEqual(['c3']);
    expect(byId.list.list!.contactGroups).toEqual([]);
    expect(byId.list.list!.tasks[0].folderId).toBeUndefined();
  });
});

describe('project kits', () => {
  it('a version 13 project folder lacking its bookkeeping list gets one, locked, without a use time', () => {
    const s = run({
      version: 13,
      categories: [
        inbox,
        { id: 'p', defaultKey: 'purchasing', icon: 'cart', order: 3, onHome: false },
        { id: 'g', defaultKey: 'general', icon: 'list', order: 4, onHome: false },
      ],
      groups: [{ id: 'P', name: '', builtinKey: 'project', listIds: ['p', 'g'], order: 0 }],
    });
    const folder = s.groups[0];
    expect(folder.listIds).toHaveLength(3);
    const added = list(s, folder.listIds[2])!;
    expect(added).toMatchObject({ defaultKey: 'econTrack', icon: 'calculator', onHome: false, order: -1 });
    expect(added.usedAt).toBeUndefined();
    expect(folder.lockedIds).toEqual([added.id]);
  });

  it('leaves version 14 documents alone', () => {
    const s = run({ version: 14, groups: [{ id: 'P', name: '', builtinKey: 'project', listIds: [], order: 0 }] });
    expect(s.groups[0].listIds).toEqual([]);
  });
});

describe('one-time name clean-up', () => {
  const doc = {
    version: 14,
    categories: [
      inbox,
      { id: 'a', name: 'List - Shopping', icon: 'x', order: 1, onHome: false },
      { id: 'b', name: 'Shopping', icon: 'x', order: 2, onHome: false },
      { id: 'c', name: 'List - Garden', icon: 'x', order: 3, onHome: false },
    ],
  };

  it('strips the prefix word and resolves the clash with " copy"', () => {
    const s = run(doc);
    expect(list(s, 'a')!.name).toBe('Shopping copy');
    expect(list(s, 'c')!.name).toBe('Garden');
    expect(s.settings.nameCleanup111).toBe(new Date(NOW).toISOString());
  });

  it('never runs twice and never overwrites its backup', () => {
    const backup = memoryBackup();
    const first = run(doc, deps({ backup }));
    const saved = backup.store.get(BACKUP_KEY)!;
    expect(JSON.parse(saved).changes).toEqual(
      expect.arrayContaining([
        { kind: 'list', id: 'a', field: 'name', before: 'List - Shopping', after: 'Shopping', why: 'prefix' },
        { kind: 'list', id: 'a', field: 'name', before: 'Shopping', after: 'Shopping copy', why: 'copy' },
      ]),
    );
    const renamedAgain = { ...first, categories: [...first.categories, { id: 'd', name: 'List - Again', icon: 'x', order: 9, onHome: false }] };
    const second = parse(JSON.stringify(renamedAgain), deps({ backup, now: () => NOW + DAY }));
    expect(list(second, 'd')!.name).toBe('List - Again');
    expect(second.settings.nameCleanup111).toBe(first.settings.nameCleanup111);
    expect(backup.store.get(BACKUP_KEY)).toBe(saved);
  });

  it('a failing backup store does not stop the load', () => {
    const s = run(doc, deps({ backup: { putIfEmpty: () => { throw new Error('full'); } } }));
    expect(list(s, 'c')!.name).toBe('Garden');
  });
});
