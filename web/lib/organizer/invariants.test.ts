import { describe, expect, it } from 'vitest';
import { initialState } from '../store/initial';
import type { AppState } from '../store/types';
import { createAcctCore, deleteAcctCore, acctTrashIdOf, restoreAcctBundle } from '../acct/cores';
import * as H from './hierarchy';
import * as L from './lists';
import * as T from './tasks';
import * as C from './smartCards';
import * as F from './finance';
import * as J from './journal';
import { stateProblems } from './invariants';
import * as Tr from '../trash';
import { restoreAcctEntry } from '../acct/cores';

function rng(seed: number) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

type Op = (s: AppState) => AppState;

function runSeed(seed: number, steps: number): { problems: string[]; log: string[] } {
  const rand = rng(seed);
  let n = 0;
  const id = () => `s${seed}_${++n}`;
  const pick = <X,>(xs: readonly X[]): X | undefined => (xs.length ? xs[Math.floor(rand() * xs.length)] : undefined);
  const listId = (s: AppState) => pick(s.categories.filter((l) => !l.acctKey))?.id ?? 'inbox';
  const anyList = (s: AppState) => pick(s.categories)?.id ?? 'inbox';
  const groupId = (s: AppState) => pick(s.groups.filter((g) => !g.listIds.some((x) => s.categories.find((l) => l.id === x)?.acctKey)))?.id;
  const cabId = (s: AppState) => pick((s.cabinets ?? []).filter((c) => !c.builtinKey))?.id;
  const coreId = (s: AppState) => pick((s.cores ?? []).filter((c) => !c.acct))?.id;
  const taskId = (s: AppState) => pick(s.tasks)?.id;
  const cardId = (s: AppState) => pick(s.folders.filter((f) => !f.acctKind))?.id;
  const types = ['clients', 'leads', 'courses', 'general', 'econTrack', 'newClient', undefined, undefined];
  const text = () => Array.from({ length: 1 + Math.floor(rand() * 8) }, () => pick(['milk', 'call', 'מחר', '一二三', 'report'])).join(' ');

  const ops: [string, Op][] = [
    ['addList', (s) => L.addCategoryChecked(s, { id: id(), name: text(), defaultKey: pick(types) }, rand() < 0.5 ? groupId(s) : undefined).state],
    ['addGroup', (s) => H.addGroup(s, id(), text())],
    ['addMine', (s) => H.addMineGroup(s, id(), text(), [listId(s), listId(s)])],
    ['addKit', (s) => H.addKitGroup(s, id(), pick(['business', 'clinic', 'home', 'education', 'project', 'empty'])!, text(), undefined, undefined, '', id)],
    ['addCabinet', (s) => H.addCabinet(s, id(), text())],
    ['addCore', (s) => H.addCore(s, id(), text())],
    ['join', (s) => H.setInGroupChecked(s, groupId(s) ?? '', listId(s), true).state],
    ['leave', (s) => {
      const g = groupId(s);
      const l = g ? pick(s.groups.find((x) => x.id === g)!.listIds) : undefined;
      return g && l && !H.leaveBlock(s, g, l) ? H.setInGroup(s, g, l, false) : s;
    }],
    ['moveToGroup', (s) => {
      const l = listId(s);
      const g = groupId(s);
      return H.moveBlock(s, l, g) ? s : H.moveToGroupAt(s, l, g!, listId(s), rand() < 0.5);
    }],
    ['groupToCabinet', (s) => H.moveGroupToCabinet(s, groupId(s) ?? '', rand() < 0.8 ? cabId(s) : null)],
    ['cabinetToCore', (s) => H.moveToCore(s, 'cabinet', cabId(s) ?? '', rand() < 0.8 ? coreId(s) : null)],
    ['takeOutOfCore', (s) => H.moveToCore(s, pick(['group', 'list'] as const)!, rand() < 0.5 ? groupId(s) ?? '' : listId(s), null)],
    ['deleteCabinet', (s) => H.deleteCabinet(s, cabId(s) ?? '')],
    ['deleteGroup', (s) => H.deleteGroup(s, groupId(s) ?? '')],
    ['deleteCore', (s) => H.deleteCore(s, coreId(s) ?? '')],
    ['restoreCore', (s) => {
      const e = pick(s.trash.filter((t) => t.kind === 'core' && !t.coreBundle));
      return e ? { ...H.restoreCore(s, e.core!), trash: s.trash.filter((t) => t !== e) } : s;
    }],
    ['deleteList', (s) => L.deleteCategory(s, listId(s))],
    ['hide', (s) => {
      const g = groupId(s);
      return g ? H.setHiddenInGroup(s, g, listId(s), rand() < 0.6) : s;
    }],
    ['pin', (s) => {
      const g = groupId(s);
      return g ? H.setPinnedInGroup(s, g, listId(s), rand() < 0.6) : s;
    }],
    ['color', (s) => H.setGroupColor(s, groupId(s) ?? '', pick(['red', null]))],
    ['reorderLists', (s) => L.reorderCategories(s, [listId(s), listId(s), listId(s)])],
    ['dupList', (s) => L.duplicateListAs(s, listId(s), text(), id).state],
    ['dupGroup', (s) => L.duplicateGroup(s, groupId(s) ?? '', text(), (l) => l.name ?? '', id).state],
    ['dupCabinet', (s) => L.duplicateCabinet(s, cabId(s) ?? '', text(), () => 'g', () => 'l', id).state],
    ['addTask', (s) => {
      const l = listId(s);
      const c = pick(s.folders.filter((f) => f.categoryId === l))?.id;
      return T.createTask(s, l, text(), rand() < 0.5 ? c : undefined, undefined, rand() < 0.3 ? text() : undefined, id()).state;
    }],
    ['moveTask', (s) => {
      const t = taskId(s);
      const l = listId(s);
      const c = pick(s.folders.filter((f) => f.categoryId === l))?.id;
      return t ? T.moveTask(s, t, l, rand() < 0.5 ? c : null) : s;
    }],
    ['toggleDone', (s) => (taskId(s) ? T.toggleDone(s, taskId(s)!) : s)],
    ['repeat', (s) => (taskId(s) ? T.setRepeat(s, taskId(s)!, { rules: [{ kind: 'day', times: ['09:00'] }] }) : s)],
    ['due', (s) => (taskId(s) ? T.setDue(s, taskId(s)!, '2026-07-01T10:00', { keys: ['at'], custom: ['2026-06-30T10:00', 'a', 'b', 'c', 'd'] }) : s)],
    ['update', (s) => (taskId(s) ? T.addUpdate(s, taskId(s)!, text()) : s)],
    ['step', (s) => (taskId(s) ? T.addStep(s, taskId(s)!, text()) : s)],
    ['dupTask', (s) => (taskId(s) ? L.duplicateTask(s, taskId(s)!, text(), id).state : s)],
    ['addCard', (s) => C.addContactCard(s, pick(['clients', 'leads', 'patients'])!, listId(s), text(), { phone: '1' }, id()).state],
    ['addSingle', (s) => C.addSingleCard(s, 'newClient', 'id-card', groupId(s), text(), {}, id).state],
    ['moveCard', (s) => (cardId(s) ? C.moveCardToList(s, cardId(s)!, listId(s)) : s)],
    ['leadToClient', (s) => (cardId(s) ? C.leadToClient(s, cardId(s)!).state : s)],
    ['note', (s) => (cardId(s) ? J.addDoc(s, id(), cardId(s)!, text()) : s)],
    ['finCard', (s) => F.addFinanceCard(s, listId(s), id(), text())],
    ['moveFin', (s) => {
      const l = pick(s.categories.filter((x) => F.financeCards(x).length));
      const c = l ? pick(F.financeCards(l)) : undefined;
      return l && c ? F.moveFinanceCard(s, l.id, c.id, listId(s), id()) : s;
    }],
    ['entry', (s) => F.addEntry(s, { id: id(), listId: anyList(s), kind: 'income', type: 'other', amount: rand() * 100, note: '', date: '2026-06-01T00:00:00.000Z' })],
    ['acctCore', (s) => createAcctCore(s, { mode: pick(['business', 'home', 'combined'] as const)!, currency: 'ILS', country: 'IL', lang: 'en', newId: id }).state],
    ['acctDelete', (s) => {
      const c = pick((s.cores ?? []).filter((x) => x.acct));
      return c ? deleteAcctCore(s, c.id) : s;
    }],
    ['acctRestore', (s) => {
      const e = pick(s.trash.filter((t) => t.coreBundle));
      const cid = e?.core?.id;
      const tid = cid ? acctTrashIdOf(s, cid) : undefined;
      return tid ? restoreAcctBundle(s, tid)?.state ?? s : s;
    }],
    ['roll', (s) => T.rollRepeats(s)],
    ['archive', (s) => {
      // What the archive stamps; its records may then outlive a trashed list or card.
      const at = '2026-06-01T00:00:00.000Z';
      if (rand() < 0.5) {
        const t = taskId(s);
        return t ? { ...s, tasks: s.tasks.map((x) => (x.id === t ? { ...x, archivedAt: at } : x)) } : s;
      }
      const c = cardId(s);
      return c ? { ...s, folders: s.folders.map((x) => (x.id === c ? { ...x, archivedAt: at } : x)) } : s;
    }],
    ['contactGroup', (s) => {
      const c = pick(s.folders.filter((f) => f.client && !f.acctKind));
      if (!c) return s;
      const g = { id: id(), categoryId: c.categoryId, name: text(), createdAt: '2026-01-01T00:00:00.000Z' };
      return { ...s, contactGroups: [...s.contactGroups, g], folders: s.folders.map((f) => (f.id === c.id ? { ...f, contactGroupId: g.id } : f)) };
    }],
    ['trashList', (s) => Tr.trashList(s, listId(s), text(), { random: rand })],
    ['trashGroup', (s) => Tr.trashGroup(s, groupId(s) ?? '', text(), { random: rand })],
    ['trashCard', (s) => Tr.trashFolder(s, cardId(s) ?? '', text(), { random: rand })],
    ['trashContactGroup', (s) => Tr.trashContactGroup(s, pick(s.contactGroups)?.id ?? '', { random: rand })],
    ['trashTasks', (s) => Tr.trashTasks(s, [taskId(s) ?? '', taskId(s) ?? ''], text(), { random: rand })],
    ['restore', (s) => {
      const e = pick(s.trash);
      return e ? Tr.restore(s, e.id, { restoreAccountingCore: (x, en) => restoreAcctEntry(x, en) ?? { state: x } }).state : s;
    }],
    ['deleteForever', (s) => (s.trash.length ? Tr.deleteForever(s, pick(s.trash)!.id) : s)],
  ];

  let s = initialState();
  const log: string[] = [];
  for (let i = 0; i < steps; i++) {
    const [name, op] = pick(ops)!;
    log.push(name);
    s = op(s);
    const problems = stateProblems(s);
    if (problems.length) return { problems, log };
  }
  return { problems: [], log };
}

describe('random sequences of operations keep the document sound', () => {
  it.each([1, 2, 3, 4, 5, 6, 7, 8])('seed %i', (seed) => {
    const { problems, log } = runSeed(seed, 400);
    expect(problems, `after ${log.slice(-5).join(', ')}`).toEqual([]);
  });

  it('the checker sees the faults it is meant to catch', () => {
    const s = initialState();
    const bad: AppState = {
      ...s,
      categories: [...s.categories, { id: 'a', icon: 'list', onHome: false, order: 0 }],
      groups: [
        { id: 'g1', name: '', listIds: ['a', 'inbox'], order: 0 },
        { id: 'g2', name: '', listIds: ['a', 'gone'], order: 0, hiddenIds: ['x'] },
      ],
      tasks: [{ id: 't', categoryId: 'nope', text: '', important: false, done: false, createdAt: '', order: 0 }],
    };
    const p = stateProblems(bad).join('\n');
    expect(p).toMatch(/a in g1 and g2/);
    expect(p).toMatch(/missing gone/);
    expect(p).toMatch(/inbox is in folder/);
    expect(p).toMatch(/hiddenIds holds x/);
    expect(p).toMatch(/task t in missing list/);
  });
});
