import { describe, expect, it } from 'vitest';
import type { Group } from '../store/types';
import { Device, FakeFolder } from './fakeFolder.test-util';
import { makeHooks } from './hooks';

function device() {
  const d = new Device(new FakeFolder());
  d.app = {
    ...d.app,
    groups: [
      { id: 'G1', name: 'Home', listIds: [], order: 0 },
      { id: 'G2', name: '', builtinKey: 'mine', suffix: 'Old', listIds: [], order: 1 },
      { id: 'G3', name: '', builtinKey: 'project', listIds: [], order: 2 },
    ] as Group[],
    cores: [{ id: 'C1', name: 'Work', order: 0, cabinetIds: [], groupIds: [], listIds: [] }],
  };
  d.addList('L1', 'Bills');
  d.app = { ...d.app, categories: d.app.categories.map((c) => ({ ...c, suffix: 'x' })) };
  return d;
}

describe('what the pass may change in the organizer', () => {
  it('makes lists from folder names: trimmed to 60, inside a folder or core, first in order, never on home', async () => {
    const d = device();
    const h = makeHooks(d.world());
    const a = await h.createList('  ' + 'n'.repeat(70) + '  ', 'grp:G1');
    const b = await h.createList('   ', 'core:C1');
    const c = await h.createList('Loose', null);
    const lists = d.app.categories;
    const la = lists.find((l) => 'list:' + l.id === a)!;
    const lb = lists.find((l) => 'list:' + l.id === b)!;
    expect(la.name).toBe('n'.repeat(60));
    expect(lb.name).toBe('Tallora');
    expect(la).toMatchObject({ onHome: false, icon: 'document-text-outline' });
    expect(la.order).toBeLessThan(0);
    expect(lb.order).toBeLessThan(la.order);
    expect(d.app.groups[0].listIds).toEqual([la.id]);
    expect(d.app.cores![0].listIds).toEqual([lb.id]);
    expect(c).toMatch(/^list:/);
  });

  it.each([
    ['list:L1', (d: Device) => d.app.categories[0], { name: 'New name' }],
    ['grp:G1', (d: Device) => d.app.groups[0], { name: 'New name' }],
    ['grp:G2', (d: Device) => d.app.groups[1], { suffix: 'New name', builtinKey: 'mine' }],
    ['grp:G3', (d: Device) => d.app.groups[2], { ownName: 'New name', builtinKey: 'project' }],
    ['core:C1', (d: Device) => d.app.cores![0], { name: 'New name' }],
  ] as const)('renames %s the way the organizer names it', (node, get, want) => {
    const d = device();
    makeHooks(d.world()).renameNode(node, '  New   name ');
    expect(get(d)).toMatchObject(want);
  });

  it('a renamed list loses its suffix', () => {
    const d = device();
    makeHooks(d.world()).renameNode('list:L1', 'Water');
    expect('suffix' in d.app.categories[0]).toBe(false);
  });

  it('never renames the fixed top folders', () => {
    const d = device();
    const before = d.app;
    for (const n of ['@insf', '@instant', '@trash']) makeHooks(d.world()).renameNode(n, 'X');
    expect(d.app).toBe(before);
  });
});
