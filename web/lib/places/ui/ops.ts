// What the places' buttons and menus do: create, rename, star, pin, archive,
// delete and move, each with the refusals and questions a user is shown.
import { cannotDo, blockAlert } from '../../alerts/cannotDo';
import { showAlert } from '../../alerts/queue';
import { archiveAny, type ArchiveKind } from '../../archive';
import { favoriteCount, isFavPinned, pinItem, starItem } from '../../favourites';
import { ITEM, newId } from '../../organizer/common';
import {
  addCabinet, addCore, addMineGroup, cabinetNameUsed, coreNameUsed, deleteCabinet, deleteCore, joinBlock, moveToCore, moveToGroup,
  nameRuleBlock, renameCabinet, renameCore, setGroupFullName,
} from '../../organizer/hierarchy';
import { copyName, duplicateCabinet, duplicateGroup } from '../../organizer/lists';
import { playSound } from '../../organizer/ui/sounds';
import { groupNameTooLong } from '../../store/names';
import type { StoreValue } from '../../store/store';
import type { AppState, Cabinet, Category, Core, Group } from '../../store/types';
import { trashGroup, trashList } from '../../trash';
import { moveGroupToCabinetChecked } from '../cabinetMove';
import { acctCoreOf } from '../../acct/cores';
import { askName, confirm, openNewList, SHEET_DELAY, type PickSpec } from './bits';

const MAX_TYPED = 20;

function namer(st: StoreValue) {
  return (kind: 'list' | 'group' | 'card', rec: { id: string }) => {
    if (kind === 'list') return st.categoryName(rec as Category);
    if (kind === 'group') return st.groupName(rec as Group);
    return st.folderName(rec as AppState['folders'][number]);
  };
}

const dupLater = (st: StoreValue) => st.warnDuplicate(st.t);

export function newCabinet(st: StoreValue, after?: (id: string) => void): void {
  askName({
    title: st.t('x148e.newCabinet'),
    placeholder: st.t('x96.shortName'),
    confirm: st.t('menu.save'),
    maxChars: MAX_TYPED,
    check: (n) => (nameRuleBlock(n) ? st.t('x96.nameRule') : null),
    onConfirm: (name) => {
      const id = newId();
      const dup = cabinetNameUsed(st.state, name, undefined, namer(st));
      st.update((s) => addCabinet(s, id, name));
      if (dup) dupLater(st);
      after?.(id);
    },
  });
}

export function newCore(st: StoreValue, after?: (id: string) => void): void {
  askName({
    title: st.t('x149a.newCore'),
    placeholder: st.t('x96.shortName'),
    confirm: st.t('menu.save'),
    maxChars: MAX_TYPED,
    check: (n) => (nameRuleBlock(n) ? st.t('x96.nameRule') : null),
    onConfirm: (name) => {
      const id = newId();
      const dup = coreNameUsed(st.state, name, undefined, namer(st));
      st.update((s) => addCore(s, id, name));
      if (dup) dupLater(st);
      after?.(id);
    },
  });
}

/** The lists a new folder may take: every shown list but the inbox that no folder holds yet, by order. */
export function folderListChoice(st: StoreValue, groupId: string): PickSpec {
  const s = st.state;
  const held = new Set(s.groups.flatMap((g) => g.listIds));
  const items = [...s.categories]
    .filter((l) => !l.isInbox && !l.hidden && !l.archivedAt && !held.has(l.id))
    .sort((a, b) => a.order - b.order)
    .map((l) => ({ id: l.id, label: st.categoryName(l) }));
  return {
    title: st.t('groups.pickLists'),
    empty: st.t('groups.noAvailable'),
    items,
    canAdd: (listId, chosen) => {
      const r = joinBlock(st.store.getState(), groupId, listId, chosen, 'mine');
      if (r) blockAlert((k) => st.t(k), r.reason);
      return !r;
    },
  };
}

/** A new personal folder with the lists chosen for it, optionally put into a drawer. */
export function newFolder(st: StoreValue, cabinetId?: string, after?: (id: string) => void): void {
  // A drawer of a bookkeeping core keeps the shape it was made with.
  if (cabinetId && acctCoreOf(st.state, cabinetId)) return cannotDo((k: string) => st.t(k), st.t('x17acct.namesLocked'));
  const id = newId();
  askName({
    title: st.t('groups.newGroup'),
    placeholder: st.t('x96.shortName'),
    confirm: st.t('menu.save'),
    maxChars: MAX_TYPED,
    check: (n) => (groupNameTooLong(n) ? st.t('x96.nameRule') : null),
    picks: folderListChoice(st, id),
    onConfirm: (name, listIds) => {
      const dup = st.groupNameTaken(name);
      st.update((s) => {
        const out = addMineGroup(s, id, name, listIds);
        return cabinetId ? { ...out, cabinets: out.cabinets.map((k) => (k.id === cabinetId ? { ...k, groupIds: [...k.groupIds, id] } : k)) } : out;
      });
      if (dup) dupLater(st);
      after?.(id);
    },
  });
}

/** A copy of a folder with copies of its lists, right after it (and in its drawer). */
export function duplicateFolder(st: StoreValue, g: Group): void {
  const name = copyName(st.groupName(g));
  const dup = st.groupNameTaken(name);
  st.update((s) => duplicateGroup(s, g.id, name, (l) => st.categoryName(l)).state);
  playSound('create');
  st.notify(st.t('menu.duplicated', { name }), 'copy-outline');
  if (dup) dupLater(st);
}

/** A copy of a drawer with copies of its folders and their lists. */
export function duplicateDrawer(st: StoreValue, k: Cabinet): void {
  const name = copyName(k.name);
  const dup = cabinetNameUsed(st.state, name, undefined, namer(st));
  st.update((s) => duplicateCabinet(s, k.id, name, (g) => st.groupName(g), (l) => st.categoryName(l)).state);
  playSound('create');
  st.notify(st.t('menu.duplicated', { name }), 'copy-outline');
  if (dup) dupLater(st);
}

/** A new list, in a folder or in none (the Instant Folder), through the new-list sheet. */
export function newList(_st: StoreValue, groupId?: string): void {
  openNewList(groupId);
}

export function renameDrawer(st: StoreValue, k: Cabinet): void {
  askName({
    title: st.t('cabinets.rename'),
    initial: k.name,
    placeholder: st.t('x96.shortName'),
    confirm: st.t('menu.save'),
    maxChars: MAX_TYPED,
    check: (n) => (nameRuleBlock(n) ? st.t('x96.nameRule') : null),
    onConfirm: (name) => {
      const dup = cabinetNameUsed(st.state, name, k.id, namer(st));
      st.update((s) => renameCabinet(s, k.id, name));
      if (dup) dupLater(st);
    },
  });
}

export function renameTheCore(st: StoreValue, c: Core): void {
  askName({
    title: st.t('x149a.rename'),
    initial: c.name,
    placeholder: st.t('x96.shortName'),
    confirm: st.t('menu.save'),
    maxChars: MAX_TYPED,
    check: (n) => (nameRuleBlock(n) ? st.t('x96.nameRule') : null),
    onConfirm: (name) => {
      const dup = coreNameUsed(st.state, name, c.id, namer(st));
      st.update((s) => renameCore(s, c.id, name));
      if (dup) dupLater(st);
    },
  });
}

/** The folder's own part of its name, as the rename dialog starts with it. */
export function folderOwnName(st: StoreValue, g: Group): string {
  if (!g.builtinKey) return g.name;
  if (g.ownName) return g.ownName;
  if (g.suffix) return g.suffix;
  return st.t('builtinGroups.' + g.builtinKey + '.name');
}

export function renameFolder(st: StoreValue, g: Group): void {
  const initial = folderOwnName(st, g);
  askName({
    title: st.t('groups.rename'),
    initial,
    placeholder: st.t('x96.shortName'),
    confirm: st.t('groups.save'),
    maxChars: MAX_TYPED,
    check: (n) => (groupNameTooLong(n) ? st.t('x96.nameRule') : null),
    onConfirm: (name) => {
      if (name === initial.replace(/\s+/g, ' ').trim()) return;
      const dup = st.groupNameTaken(name, g.id);
      st.update((s) => setGroupFullName(s, g.id, name));
      if (dup) dupLater(st);
    },
  });
}

/** Stars or unstars an item key, refusing past the favourites limit. */
export function toggleStar(st: StoreValue, key: string, on: boolean): void {
  let refusal: { message: string; params?: Record<string, unknown> } | undefined;
  st.update((s) => {
    const r = starItem(s, key, on);
    refusal = r.refusal;
    return r.state;
  });
  if (refusal) cannotDo((k: string) => st.t(k), st.t(refusal.message, refusal.params as Record<string, string>), SHEET_DELAY);
}

export function togglePin(st: StoreValue, key: string): void {
  const on = !isFavPinned(st.state, key);
  let refusal: { message: string } | undefined;
  st.update((s) => {
    const r = pinItem(s, key, on);
    refusal = r.refusal;
    return r.state;
  });
  if (refusal) cannotDo((k: string) => st.t(k), st.t(refusal.message), SHEET_DELAY);
}

export const canStar = (st: StoreValue) => favoriteCount(st.state) < 100;

export function archive(st: StoreValue, kind: ArchiveKind, id: string, listId?: string): void {
  st.update((s) => archiveAny(s, kind, id, listId));
  st.notify(st.t('x109c.archived'), 'archive');
}

export function deleteFolder(st: StoreValue, g: Group, onDeleted?: () => void): void {
  const name = st.groupName(g);
  const kit = !!g.builtinKey && g.builtinKey !== 'mine';
  confirm(
    kit ? st.t('menu.removeUseNamed', { name }) : st.t('menu.deleteNamed', { name }),
    kit ? st.t('groups.confirmRemoveUse') : st.t('groups.confirmDelete'),
    st.t('menu.cancel'),
    kit ? st.t('menu.removeUseConfirm') : st.t('menu.delete'),
    () => {
      st.update((s) => trashGroup(s, g.id, name));
      onDeleted?.();
      st.notify(st.t('trash.moved'), 'trash');
    },
  );
}

export function deleteList(st: StoreValue, l: Category, onDeleted?: () => void): void {
  const name = st.categoryName(l);
  confirm(st.t('menu.deleteNamed', { name }), st.t('places.deleteListBody'), st.t('menu.cancel'), st.t('menu.delete'), () => {
    st.update((s) => trashList(s, l.id, name));
    onDeleted?.();
    st.notify(st.t('trash.moved'), 'trash');
  });
}

export function deleteDrawer(st: StoreValue, k: Cabinet, onDeleted?: () => void): void {
  confirm(st.t('menu.deleteNamed', { name: k.name }), st.t('cabinets.deleteBody'), st.t('menu.cancel'), st.t('cabinets.delete'), () => {
    st.update((s) => deleteCabinet(s, k.id));
    onDeleted?.();
  });
}

export function deleteTheCore(st: StoreValue, c: Core, onDeleted?: () => void): void {
  confirm(st.t('menu.deleteNamed', { name: c.name }), st.t('x149a.deleteBody'), st.t('menu.cancel'), st.t('x149a.delete'), () => {
    st.update((s) => deleteCore(s, c.id));
    onDeleted?.();
    st.notify(st.t('trash.moved'), 'trash');
  });
}

/** Moves a folder into a drawer (or out of drawers) after the share checks. */
export function moveFolder(st: StoreValue, g: Group, cabinetId: string | null, delay = 0): void {
  moveGroupToCabinetChecked(
    {
      state: st.fullState,
      update: (fn) => st.update(fn),
      t: (k, p) => st.t(k, p as Record<string, string>),
      names: { folder: st.groupName(g), drawer: (id) => st.fullState.cabinets.find((k) => k.id === id)?.name ?? '' },
    },
    g.id,
    cabinetId,
    () => {
      const k = cabinetId ? st.fullState.cabinets.find((x) => x.id === cabinetId) : undefined;
      if (k) st.notify(st.t('cabinets.movedIn', { group: st.groupName(g), name: k.name }), 'folder-outline');
    },
    delay,
  );
}

/** Puts a list into a folder, refusing what the join rules refuse. */
export function moveListToFolder(st: StoreValue, listId: string, groupId: string): void {
  const g = st.state.groups.find((x) => x.id === groupId);
  // Dropped back into its own folder: nothing moves, and no undo step is left.
  if (!g || g.listIds.includes(listId)) return;
  const l = st.state.categories.find((c) => c.id === listId);
  if (l && (['newClient', 'newPatient', 'newLead'] as string[]).includes(String(l.defaultKey))) {
    blockAlert((k: string) => st.t(k), 'cardInGroup');
    return;
  }
  st.update((s) => moveToGroup(s, listId, groupId));
}

export function moveDrawerToCore(st: StoreValue, k: Cabinet, coreId: string | null): void {
  st.update((s) => moveToCore(s, 'cabinet', k.id, coreId));
  const c = coreId ? (st.state.cores ?? []).find((x) => x.id === coreId) : undefined;
  if (c) st.notify(st.t('x149a.movedIn', { item: k.name, name: c.name }));
}

export const keys = ITEM;

export function info(st: StoreValue, title: string, body: string): void {
  showAlert(title, body, [{ text: st.t('menu.ok') }]);
}
