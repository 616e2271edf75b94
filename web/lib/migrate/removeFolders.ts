// Smart cards other than contact and accounting cards no longer exist: drop
// them from the live document and from the trash, keeping their tasks.
import type { AppState, ListBundle, SmartCard, Task, TrashEntry } from '../store/types';

const isKept = (c: SmartCard) => (c.client !== undefined && c.client !== null) || !!c.acctKind;

function without<T extends object>(o: T, field: string): T {
  if (!Object.prototype.hasOwnProperty.call(o, field)) return o;
  const copy = { ...o } as Record<string, unknown>;
  delete copy[field];
  return copy as T;
}

const arr = <T>(v: T[] | undefined | null): T[] => (Array.isArray(v) ? v : []);

function unlink(tasks: Task[], removed: Set<string>): Task[] {
  return tasks.map((t) => (t.folderId !== undefined && removed.has(t.folderId) ? without(t, 'folderId') : t));
}

function keptCards(cards: SmartCard[]): SmartCard[] {
  return cards.filter(isKept).map((c) => without(c, 'contactGroupId'));
}

export function removedCardIds(state: AppState): Set<string> {
  const out = new Set<string>();
  const note = (cards: SmartCard[] | undefined) => {
    for (const c of arr(cards)) if (c && !isKept(c)) out.add(c.id);
  };
  note(state.folders);
  for (const e of arr(state.trash)) {
    if (e.kind === 'list') note(e.list?.folders);
    if (e.kind === 'folder' && e.folder?.folder) note([e.folder.folder]);
  }
  return out;
}

function rebuildEntry(e: TrashEntry, removed: Set<string>): TrashEntry | null {
  switch (e.kind) {
    case 'contactGroup':
      return null;
    case 'folder': {
      const f = e.folder;
      if (!f?.folder) return e;
      if (removed.has(f.folder.id)) {
        const tasks = arr(f.tasks).map((t) => without(t, 'folderId'));
        if (tasks.length === 0) return null;
        const { folder: _drop, ...rest } = e;
        return { ...rest, kind: 'tasks', tasks };
      }
      return { ...e, folder: { ...f, folder: without(f.folder, 'contactGroupId') } };
    }
    case 'list': {
      if (!e.list) return e;
      const list: ListBundle = {
        ...e.list,
        folders: keptCards(arr(e.list.folders)),
        contactGroups: [],
        tasks: unlink(arr(e.list.tasks), removed),
      };
      return { ...e, list };
    }
    case 'tasks':
      return Array.isArray(e.tasks) ? { ...e, tasks: unlink(e.tasks, removed) } : e;
    default:
      return e;
  }
}

/** Drops the cards that are neither contact nor accounting cards; the name clean-up runs after it. */
export function removeFolders(state: AppState): AppState {
  const removed = removedCardIds(state);
  return {
    ...state,
    folders: keptCards(arr(state.folders)),
    contactGroups: [],
    tasks: unlink(arr(state.tasks), removed),
    trash: arr(state.trash)
      .map((e) => rebuildEntry(e, removed))
      .filter((e): e is TrashEntry => e !== null),
  };
}
