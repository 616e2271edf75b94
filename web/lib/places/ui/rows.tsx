// The cards of cores, drawers, folders and lists, and their menus.
import { useState } from 'react';
import { View } from 'react-native';
import { isFavPinned } from '../../favourites';
import { ITEM } from '../../organizer/common';
import { cabinetOf, cabinetsSorted, coreChildCount, coreOf, coresSorted, groupsSorted, joinBlock, leaveBlock, moveToCore, moveToGroup, reorderCabinets, reorderCores, reorderGroups, setGroupColor, setInGroup } from '../../organizer/hierarchy';
import { blockAlert } from '../../alerts/cannotDo';
import { COLOR_KEYS } from '../../theme/palette';
import { listIconName } from '../../organizer/lists';
import { useStore, type StoreValue } from '../../store/store';
import type { Cabinet, Category, Core, Group } from '../../store/types';
import { breakdownText, cabinetBreakdown, groupBreakdown } from '../../store/counts';
import { coreChildren, drawerFolders, groupLists } from '../select';
import { Card, go, openSheet, type SheetRow } from './bits';
import { reorderIds, rowDropKey, type DragPayload, type DropInfo } from './drag';
import * as ops from './ops';
import { menuExtras } from './menuExtras';
import { groupPinged, listPinged } from '../../shares/pings';
import { useFiles } from '../../files';
import { ACCT_COLOUR, acctCoreIdOf, acctDocCount, AcctHiddenRow, AcctSetupPrompt, openAcctMenuFor } from './acctRows';
import { acctBooks, isAcctCore } from '../../acct/cores';

export interface RowOpts {
  /** Shown from the home favourites. */
  onHomeFav?: boolean;
  onRecent?: boolean;
  /** Cards expand in place instead of opening their screen. */
  expand?: boolean;
  marked?: 'self' | 'ancestor' | null;
  scope?: string;
  /** An expanding card starts open. */
  startOpen?: boolean;
}

function pinRows(st: StoreValue, key: string, starred: boolean | undefined, o: RowOpts): SheetRow[] {
  const rows: SheetRow[] = [];
  if (o.onHomeFav || starred) {
    const pinned = isFavPinned(st.state, key);
    rows.push({ label: st.t(pinned ? 'recent.unpin' : 'recent.pin'), glyph: 'pin', onPress: () => ops.togglePin(st, key) });
  }
  rows.push({ label: st.t(starred ? 'starred.unstar' : 'starred.star'), glyph: 'star', onPress: () => ops.toggleStar(st, key, !starred) });
  return rows;
}

export function openCabinetMenu(st: StoreValue, k: Cabinet, o: RowOpts = {}, onDeleted?: () => void): void {
  const b = cabinetBreakdown(st.state, k.id);
  const rows: SheetRow[] = [
    { label: st.t('cabinets.addGroup'), glyph: 'add', onPress: () => ops.newFolder(st, k.id) },
    { label: breakdownText((key, p) => st.t(key, p), b, st.lang), note: true },
    ...pinRows(st, ITEM.cabinet(k.id), k.starred, o),
    {
      label: st.t('cabinets.manage'),
      glyph: 'group',
      onPress: () => openCabinetFolders(st, k),
    },
  ];
  const cores = coresSorted(st.state);
  if (cores.length) {
    rows.push({
      label: st.t('x149a.moveTo'),
      glyph: 'core',
      onPress: () => {
        const holder = coreOf(st.state, 'cabinet', k.id);
        openSheet({
          title: st.t('x149a.pickTitle'),
          rows: [
            ...cores.map((c) => ({ label: c.name, marked: holder?.id === c.id, onPress: () => holder?.id !== c.id && ops.moveDrawerToCore(st, k, c.id) })),
            ...(holder ? [{ label: st.t('x149a.removeFrom'), onPress: () => ops.moveDrawerToCore(st, k, null) }] : []),
          ],
        });
      },
    });
  }
  rows.push(...menuExtras(st, 'cabinet', k.id));
  rows.push({ label: st.t('menu.duplicate'), glyph: 'copy', onPress: () => ops.duplicateDrawer(st, k) });
  rows.push({ label: st.t('x109c.archiveRow'), glyph: 'archive', onPress: () => ops.archive(st, 'cabinet', k.id) });
  rows.push({ label: st.t('cabinets.delete'), glyph: 'trash', onPress: () => ops.deleteDrawer(st, k, onDeleted) });
  openSheet({
    title: st.cabinetTitle(k),
    info: k.groupIds.length ? undefined : st.t('cabinets.info') + '\n\n' + st.t('cabinets.emptyCabinet'),
    header: { label: st.t('cabinets.rename'), onPress: () => ops.renameDrawer(st, k) },
    rows,
  });
}

/** The drawer's folder sheet: every folder as a check box. */
export function openCabinetFolders(st: StoreValue, k: Cabinet): void {
  const groups = groupsSorted(st.state);
  const fresh = () => st.store.getState();
  openSheet({
    title: st.t('cabinets.manage'),
    info: groups.length ? undefined : st.t('cabinets.noGroups'),
    rows: groups.map((g) => {
      const holder = cabinetOf(st.state, g.id);
      const label = st.groupName(g) + (holder && holder.id !== k.id ? ' \u00b7 ' + st.t('cabinets.inOther') : '');
      return {
        label,
        checked: holder?.id === k.id,
        onPress: () => {
          const inHere = cabinetOf(fresh(), g.id)?.id === k.id;
          ops.moveFolder({ ...st, fullState: fresh(), state: fresh() }, g, inHere ? null : k.id);
          setTimeout(() => openCabinetFolders({ ...st, state: st.store.getSnapshot().state, fullState: fresh() }, k), 0);
        },
      };
    }),
  });
}

export function openGroupMenu(st: StoreValue, g: Group, o: RowOpts = {}, onDeleted?: () => void): void {
  const b = groupBreakdown(st.state, g.id);
  const holder = cabinetOf(st.state, g.id);
  const kit = !!g.builtinKey && g.builtinKey !== 'mine';
  const rows: SheetRow[] = [
    { label: st.t('groups.newListHere'), glyph: 'add', onPress: () => ops.newList(st, g.id) },
    { label: breakdownText((key, p) => st.t(key, p), b, st.lang), note: true },
  ];
  if (kit) rows.push({ label: st.t('groups.builtinOf', { type: st.t('builtinGroups.' + g.builtinKey + '.name') }), note: true });
  rows.push(...pinRows(st, ITEM.group(g.id), g.starred, o));
  if (o.onRecent) rows.push({ label: st.t('recent.remove'), onPress: () => st.update((s) => ({ ...s, groups: s.groups.map((x) => (x.id === g.id ? { ...x, recentHiddenAt: new Date().toISOString() } : x)) })) });
  rows.push({ label: holder ? st.t('cabinets.inCabinet', { name: st.cabinetTitle(holder) }) : st.t('cabinets.inNone'), note: true });
  rows.push({
    label: st.t('cabinets.moveTo'),
    glyph: 'cabinet',
    onPress: () => {
      const cabs = cabinetsSorted(st.state);
      openSheet({
        title: st.t('cabinets.moveTo'),
        info: cabs.length ? undefined : st.t('cabinets.noCabinets'),
        rows: cabs.map((k) => ({ label: st.cabinetTitle(k), marked: holder?.id === k.id, onPress: () => ops.moveFolder(st, g, k.id) })),
      });
    },
  });
  if (holder) rows.push({ label: st.t('cabinets.removeFrom'), onPress: () => ops.moveFolder(st, g, null, 0) });
  rows.push({ label: st.t('groups.editLists'), glyph: 'list', onPress: () => openFolderLists(st, g) });
  rows.push({ label: st.t('menu.color'), glyph: 'group', onPress: () => openFolderColor(st, g) });
  rows.push({ label: st.t('groups.allTasks'), glyph: 'task', onPress: () => go('/grouptasks/' + g.id) });
  rows.push(...menuExtras(st, 'group', g.id));
  rows.push({ label: st.t('menu.duplicate'), glyph: 'copy', onPress: () => ops.duplicateFolder(st, g) });
  rows.push({ label: st.t('x109c.archiveRow'), glyph: 'archive', onPress: () => ops.archive(st, 'group', g.id) });
  rows.push({ label: kit ? st.t('menu.removeUse') : st.t('groups.delete'), glyph: 'trash', onPress: () => ops.deleteFolder(st, g, onDeleted) });
  openSheet({ title: st.groupTitle(g), header: { label: st.t('extra.change'), onPress: () => ops.renameFolder(st, g) }, rows });
}

/** The core's contents: drawers, folders and lists as check boxes. */
export function openCoreContents(st: StoreValue, c: Core): void {
  const s = st.store.getSnapshot().state;
  const core = (s.cores ?? []).find((x) => x.id === c.id) ?? c;
  const other = (kind: 'cabinet' | 'group' | 'list', id: string) => {
    const holder = coreOf(s, kind, id);
    return holder && holder.id !== core.id ? ' \u00b7 ' + st.t('x149a.inOther') : '';
  };
  const reopen = () => setTimeout(() => openCoreContents(st, core), 0);
  const groupsIn = core.groupIds.map((id) => s.groups.find((g) => g.id === id)).filter((g): g is Group => !!g);
  const listsIn = core.listIds.map((id) => s.categories.find((l) => l.id === id)).filter((l): l is Category => !!l && !l.isInbox && !l.hidden);
  const rows: SheetRow[] = [
    { label: st.t('x149a.secHubs'), note: true },
    ...cabinetsSorted(s).map((k) => ({
      label: st.cabinetTitle(k) + other('cabinet', k.id),
      checked: core.cabinetIds.includes(k.id),
      onPress: () => {
        st.update((x) => moveToCore(x, 'cabinet', k.id, core.cabinetIds.includes(k.id) ? null : core.id));
        reopen();
      },
    })),
  ];
  if (groupsIn.length) rows.push({ label: st.t('x149a.secFields'), note: true }, ...groupsIn.map((g) => ({ label: st.groupName(g), checked: true, onPress: () => { st.update((x) => moveToCore(x, 'group', g.id, null)); reopen(); } })));
  if (listsIn.length) rows.push({ label: st.t('x149a.secLists'), note: true }, ...listsIn.map((l) => ({ label: st.categoryName(l), checked: true, onPress: () => { st.update((x) => moveToCore(x, 'list', l.id, null)); reopen(); } })));
  openSheet({ title: st.t('x149a.manage'), info: coreChildCount(s, core) ? undefined : st.t('x149a.emptyCore'), rows });
}

/** The folder's lists as check boxes: every visible list in no other folder, or in this one. */
export function openFolderLists(st: StoreValue, g: Group): void {
  const s = st.store.getSnapshot().state;
  const folder = s.groups.find((x) => x.id === g.id) ?? g;
  const reopen = () => setTimeout(() => openFolderLists(st, folder), 0);
  const held = new Map(s.groups.flatMap((x) => x.listIds.map((id) => [id, x.id] as const)));
  const lists = [...s.categories]
    .filter((l) => !l.isInbox && !l.hidden && (!held.has(l.id) || held.get(l.id) === folder.id))
    .sort((a, b) => a.order - b.order);
  openSheet({
    title: st.t('groups.editLists'),
    info: lists.length ? st.t('groups.pickLists') : st.t('groups.pickLists') + '\n' + st.t('groups.noAvailable'),
    rows: lists.map((l) => {
      const on = folder.listIds.includes(l.id);
      return {
        label: st.categoryName(l),
        checked: on,
        onPress: () => {
          const r = on ? leaveBlock(s, folder.id, l.id) : joinBlock(s, folder.id, l.id);
          if (r) return blockAlert((k) => st.t(k), r.reason);
          st.update((x) => setInGroup(x, folder.id, l.id, !on));
          reopen();
        },
      };
    }),
  });
}

/** The folder's colour: the palette's gradients and colours, or none. */
export function openFolderColor(st: StoreValue, g: Group): void {
  openSheet({
    title: st.t('menu.color'),
    rows: [
      ...COLOR_KEYS.map((k) => ({ label: st.t('colorNames.' + k), marked: g.color === k, onPress: () => st.update((x) => setGroupColor(x, g.id, k)) })),
      { label: st.t('places.noColor'), marked: !g.color, onPress: () => st.update((x) => setGroupColor(x, g.id, null)) },
    ],
  });
}

export function openCoreMenu(st: StoreValue, c: Core, o: RowOpts = {}, onDeleted?: () => void): void {
  const rows: SheetRow[] = [
    { label: st.t('x148e.newCabinet'), glyph: 'add', onPress: () => ops.newCabinet(st, (id) => ops.moveDrawerToCore(st, st.store.getState().cabinets.find((k) => k.id === id)!, c.id)) },
    ...pinRows(st, ITEM.core(c.id), c.starred, o),
    { label: st.t('x149a.manage'), glyph: 'core', onPress: () => openCoreContents(st, c) },
    ...menuExtras(st, 'core', c.id),
    { label: st.t('x109c.archiveRow'), glyph: 'archive', onPress: () => ops.archive(st, 'core', c.id) },
    { label: st.t('x149a.delete'), glyph: 'trash', onPress: () => ops.deleteTheCore(st, c, onDeleted) },
  ];
  openSheet({
    title: st.t('x149a.core') + ' - ' + c.name,
    info: coreChildCount(st.state, c) ? undefined : st.t('x149a.info') + '\n\n' + st.t('x149a.emptyCore'),
    header: { label: st.t('x149a.rename'), onPress: () => ops.renameTheCore(st, c) },
    rows,
  });
}

/** The few list actions the places offer beside the list's own menu. */
export function openListMenu(st: StoreValue, l: Category, o: RowOpts = {}): void {
  const rows: SheetRow[] = [...pinRows(st, ITEM.list(l.id), l.starred, o)];
  if (o.onRecent) rows.push({ label: st.t('recent.remove'), onPress: () => st.update((s) => ({ ...s, categories: s.categories.map((x) => (x.id === l.id ? { ...x, recentHiddenAt: new Date().toISOString() } : x)) })) });
  if (!l.isInbox) {
    rows.push({
      label: st.t('places.moveToFolder'),
      glyph: 'group',
      onPress: () =>
        openSheet({
          title: st.t('places.moveToFolder'),
          rows: groupsSorted(st.state).map((g) => ({ label: st.groupName(g), onPress: () => ops.moveListToFolder(st, l.id, g.id) })),
        }),
    });
    rows.push(...menuExtras(st, 'list', l.id));
    rows.push({ label: st.t('x109c.archiveRow'), glyph: 'archive', onPress: () => ops.archive(st, 'list', l.id) });
    rows.push({ label: st.t('menu.delete'), glyph: 'trash', onPress: () => ops.deleteList(st, l) });
  }
  openSheet({ title: st.categoryName(l), rows });
}

const countOf = (n: number) => (n > 0 ? String(n) : '');

export function ListRow({ list, o = {}, onDrop }: { list: Category; o?: RowOpts; onDrop?: (p: DragPayload, info: DropInfo) => void }) {
  const st = useStore();
  const name = st.categoryName(list);
  const files = useFiles();
  const acct = !!acctCoreIdOf(st.state, list.id);
  const open = acct ? acctDocCount(st.state, files, 'list', list.id) : st.state.tasks.filter((t) => t.categoryId === list.id && !t.done && !t.listAnchor).length;
  const drag: DragPayload = { kind: 'list', id: list.id, label: name, scope: o.scope };
  return (
    <Card
      label={name}
      name={name}
      glyph={listIconName(list) === 'flash' ? 'instant' : 'list'}
      color={st.categoryColor(list)}
      count={countOf(open)}
      note={listPinged(st.state, list) ? st.t('sharePings.news') : undefined}
      starred={list.starred}
      marked={o.marked}
      drag={drag}
      drop={onDrop ? { key: rowDropKey(drag), accepts: ['list'], onDrop } : undefined}
      onPress={() => {
        st.update((s) => ({ ...s, categories: s.categories.map((c) => (c.id === list.id ? { ...c, usedAt: new Date().toISOString() } : c)) }), { system: true, undo: false });
        go('/category/' + list.id);
      }}
      onOptions={() => openAcctMenuFor(st, 'list', list.id, name) || openListMenu(st, list, o)}
      optionsLabel={st.t('menu.options') + ': ' + name}
    />
  );
}

export function GroupRow({ group, o = {}, onDrop }: { group: Group; o?: RowOpts; onDrop?: (p: DragPayload, info: DropInfo) => void }) {
  const st = useStore();
  const [open, setOpen] = useState(!!o.startOpen);
  const name = st.groupTitle(group);
  const lists = groupLists(st.state, group.id);
  const files = useFiles();
  const acct = !!acctCoreIdOf(st.state, group.id);
  const drag: DragPayload = { kind: 'group', id: group.id, label: name, scope: o.scope };
  const takeDrop = (p: DragPayload, info: DropInfo) => {
    if (p.kind === 'list') ops.moveListToFolder(st, p.id, group.id);
    else onDrop?.(p, info);
  };
  return (
    <Card
      label={name}
      name={name}
      glyph="group"
      glyphColor={acct ? ACCT_COLOUR : undefined}
      color={group.color || st.appColor}
      count={acct ? String(acctDocCount(st.state, files, 'group', group.id)) : st.t('groups.count', { count: lists.length })}
      note={groupPinged(st.state, group) ? st.t('sharePings.news') : undefined}
      starred={group.starred}
      marked={o.marked}
      drag={drag}
      drop={{ key: rowDropKey(drag), accepts: onDrop ? ['list', 'group'] : ['list'], onDrop: takeDrop }}
      onPress={() => (o.expand ? setOpen(!open) : go('/group/' + group.id))}
      onOptions={() => openAcctMenuFor(st, 'group', group.id, name) || openGroupMenu(st, group, o)}
      optionsLabel={st.t('menu.options') + ': ' + name}
    >
      {o.expand && open ? lists.map((l) => <ListRow key={l.id} list={l} />) : null}
    </Card>
  );
}

export function CabinetRow({ cabinet, o = {}, onDrop }: { cabinet: Cabinet; o?: RowOpts; onDrop?: (p: DragPayload, info: DropInfo) => void }) {
  const st = useStore();
  const [open, setOpen] = useState(!!o.startOpen);
  const folders = drawerFolders(st.state, cabinet);
  const files = useFiles();
  const acct = !!acctCoreIdOf(st.state, cabinet.id);
  const name = st.cabinetTitle(cabinet);
  const drag: DragPayload = { kind: 'cabinet', id: cabinet.id, label: name, scope: o.scope };
  const takeDrop = (p: DragPayload, info: DropInfo) => {
    if (p.kind === 'group') {
      const g = st.fullState.groups.find((x) => x.id === p.id);
      if (g) ops.moveFolder(st, g, cabinet.id);
    } else onDrop?.(p, info);
  };
  return (
    <Card
      label={name}
      name={name}
      glyph="cabinet"
      color={st.appColor}
      count={acct ? String(acctDocCount(st.state, files, 'cabinet', cabinet.id)) : st.t('cabinets.count', { count: folders.length })}
      starred={cabinet.starred}
      marked={o.marked}
      drag={drag}
      drop={{ key: rowDropKey(drag), accepts: onDrop ? ['group', 'cabinet'] : ['group'], onDrop: takeDrop }}
      onPress={() => {
        st.update((s) => ({ ...s, cabinets: s.cabinets.map((k) => (k.id === cabinet.id ? { ...k, usedAt: new Date().toISOString() } : k)) }), { system: true, undo: false });
        if (o.expand) setOpen(!open);
        else go('/cabinet/' + cabinet.id);
      }}
      onOptions={() => openAcctMenuFor(st, 'cabinet', cabinet.id, name) || openCabinetMenu(st, cabinet, o)}
      optionsLabel={st.t('menu.options') + ': ' + name}
    >
      {o.expand && open ? folders.map((g) => <GroupRow key={g.id} group={g} o={{ expand: true }} />) : null}
    </Card>
  );
}

export function CoreRow({ core, o = {}, onDrop }: { core: Core; o?: RowOpts; onDrop?: (p: DragPayload, info: DropInfo) => void }) {
  const st = useStore();
  const [open, setOpen] = useState(!!o.startOpen);
  const files = useFiles();
  const acct = isAcctCore(core);
  const drag: DragPayload = { kind: 'core', id: core.id, label: core.name, scope: o.scope };
  return (
    <Card
      label={core.name}
      name={core.name}
      glyph="core"
      color={st.appColor}
      count={String(acct ? acctDocCount(st.state, files, 'core', core.id) : coreChildCount(st.state, core))}
      starred={core.starred}
      marked={o.marked}
      drag={drag}
      drop={onDrop ? { key: rowDropKey(drag), accepts: ['core'], onDrop } : undefined}
      onPress={() => (o.expand ? setOpen(!open) : go('/core?id=' + core.id))}
      onOptions={() => openAcctMenuFor(st, 'core', core.id, core.name) || openCoreMenu(st, core, o)}
      optionsLabel={st.t('menu.options') + ': ' + core.name}
    >
      {o.expand && open ? <CoreChildren core={core} /> : null}
    </Card>
  );
}

export function CoreChildren({ core }: { core: Core }) {
  const st = useStore();
  const c = coreChildren(st.state, core);
  if (isAcctCore(core)) {
    // A bookkeeping core shows its own rows: the open setup, its drawers, what is hidden.
    const books = acctBooks(st.state, core.id);
    const drawers = c.cabinets.length ? c.cabinets : books ? [books] : [];
    return (
      <View style={{ gap: 4 }}>
        <AcctSetupPrompt coreId={core.id} st={st} />
        {drawers.map((k) => <CabinetRow key={k.id} cabinet={k} o={{ expand: true }} />)}
        <AcctHiddenRow coreId={core.id} st={st} />
      </View>
    );
  }
  return (
    <View style={{ gap: 4 }}>
      {c.cabinets.map((k) => <CabinetRow key={k.id} cabinet={k} o={{ expand: true }} />)}
      {c.groups.map((g) => <GroupRow key={g.id} group={g} o={{ expand: true }} />)}
      {c.lists.map((l) => <ListRow key={l.id} list={l} />)}
    </View>
  );
}

/** A drop handler that reorders one kind of record by moving the dropped id. */
export function reorderDrop(st: StoreValue, kind: 'core' | 'cabinet' | 'group', ids: () => string[], targetId: string) {
  return (p: DragPayload, info: DropInfo) => {
    if (p.kind !== kind) return;
    const next = reorderIds(ids(), p.id, targetId, info.after);
    if (kind === 'core') st.update((s) => reorderCores(s, next));
    else if (kind === 'cabinet') st.update((s) => reorderCabinets(s, next));
    else st.update((s) => reorderGroups(s, next));
  };
}

export { moveToGroup };
