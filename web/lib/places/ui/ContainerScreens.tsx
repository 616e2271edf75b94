// One core, the cores, one drawer, one folder, a folder's tasks and the Instant Folder.
import { useInstantSwitch } from './InstantSwitch';
import { useEffect, useState } from 'react';
import { Text, TextInput, View } from 'react-native';
import { coreById, coresSorted, patchCabinet, reorderGroupPins, updateGroup } from '../../organizer/hierarchy';
import { addTask } from '../../organizer/tasks';
import { reorderCategories } from '../../organizer/lists';
import { shadeOf } from '../../theme/palette';
import { useStore } from '../../store/store';
import { useParams } from '../../wide/menu';
import { nav } from '../../wide/nav';
import { drawerFolders, drawerOpenTasks, groupDragIds, groupOpenTasks, groupSections, groupTargets, groupTasks, instantFieldLists } from '../select';
import { Btn, Empty, PlaceScreen, SectionTitle, hex } from './bits';
import { reorderIds, type DragPayload, type DropInfo } from './drag';
import * as ops from './ops';
import { CabinetRow, CoreChildren, CoreRow, GroupRow, ListRow, openCabinetMenu, openCoreMenu, openGroupMenu, reorderDrop } from './rows';
import { INSTANT_FIELD_TITLE } from './QuickBar';
import { TaskViews } from './TabScreens';
import { WANDERING_HREF } from './WanderingScreen';
import { acctCoreIdOf, openAcctMenuFor } from './acctRows';
import { acctOf } from '../../acct/cores';
import { acctText } from '../../acct/guard';

const touch = (kind: 'cores' | 'cabinets' | 'groups', id: string) => (s: import('../../store/types').AppState) => ({
  ...s,
  [kind]: ((s[kind] ?? []) as { id: string }[]).map((x) => (x.id === id ? { ...x, usedAt: new Date().toISOString() } : x)),
});

export function CoresScreen() {
  const st = useStore();
  const cores = coresSorted(st.state);
  return (
    <PlaceScreen back title={st.t('x149a.title')} info={st.t('x149a.info') + (cores.length ? '' : '\n\n' + st.t('x149a.emptyTitle') + '\n' + st.t('x149a.emptyHint'))}>
      {cores.map((c) => <CoreRow key={c.id} core={c} onDrop={reorderDrop(st, 'core', () => coresSorted(st.store.getSnapshot().state).map((x) => x.id), c.id)} />)}
      {cores.length ? null : <Btn label={st.t('x149a.newCore')} text={st.t('x149a.newCore')} glyph="add" onPress={() => ops.newCore(st)} />}
    </PlaceScreen>
  );
}

export function CoreScreen({ id }: { id: string }) {
  const st = useStore();
  const core = coreById(st.state, id);
  useEffect(() => {
    if (id) st.update(touch('cores', id), { system: true, undo: false });
  }, [id]); // eslint-disable-line react-hooks/exhaustive-deps
  if (!core) return <PlaceScreen back title={st.t('x149a.title')} />;
  const a = acctOf(core);
  const kind = a ? acctText(st.t, 'coreType', a.mode) : st.t('x149a.core');
  return (
    <PlaceScreen
      back
      title={kind + ' - ' + core.name}
      badge={kind}
      info={st.t('x149a.info')}
      buttons={<Btn label={st.t('menu.options')} glyph="options" onPress={() => openAcctMenuFor(st, 'core', core.id, core.name) || openCoreMenu(st, core, {}, () => nav.back())} />}
    >
      <CoreChildren core={core} />
    </PlaceScreen>
  );
}

export function CabinetScreen({ id }: { id: string }) {
  const st = useStore();
  const k = st.state.cabinets.find((x) => x.id === id);
  if (!k) return <PlaceScreen back title={st.t('cabinets.title')} />;
  const folders = drawerFolders(st.state, k);
  const name = st.cabinetTitle(k);
  // A bookkeeping drawer keeps the folders it was made with.
  const acct = !!acctCoreIdOf(st.state, id);
  const drop = (targetId: string) => (p: DragPayload, info: DropInfo) => {
    if (p.kind !== 'group') return;
    const now = st.store.getState().cabinets.find((x) => x.id === id);
    if (!now) return;
    if (!now.groupIds.includes(p.id)) {
      const g = st.fullState.groups.find((x) => x.id === p.id);
      if (g) ops.moveFolder(st, g, id);
      return;
    }
    st.update((s) => patchCabinet(s, id, { groupIds: reorderIds(now.groupIds, p.id, targetId, info.after) }));
  };
  return (
    <PlaceScreen
      back
      title={name}
      badge={String(drawerOpenTasks(st.state, k))}
      badgeTip={st.t('x99a.tasksTip')}
      info={st.t('cabinets.info') + (folders.length ? '' : '\n\n' + st.t('cabinets.emptyCabinet'))}
      buttons={
        <>
          {acct ? null : <Btn label={st.t('cabinets.addGroup')} glyph="add" onPress={() => ops.newFolder(st, id)} />}
          <Btn label={st.t('menu.options')} glyph="options" onPress={() => openAcctMenuFor(st, 'cabinet', id, name) || openCabinetMenu(st, k, {}, () => nav.back())} />
        </>
      }
    >
      {folders.map((g) => <GroupRow key={g.id} group={g} o={{ scope: 'k' + id }} onDrop={drop(g.id)} />)}
      {folders.length ? null : <Empty text={st.t('cabinets.emptyCabinet')} />}
    </PlaceScreen>
  );
}

export function GroupScreen({ id }: { id: string }) {
  const st = useStore();
  const g = st.state.groups.find((x) => x.id === id);
  useEffect(() => {
    if (id) st.update(touch('groups', id), { system: true, undo: false });
  }, [id]); // eslint-disable-line react-hooks/exhaustive-deps
  if (!g) return <PlaceScreen back title={st.t('category.notFound')} />;
  const sec = groupSections(st.state, id);
  const kitDesc = g.builtinKey && g.builtinKey !== 'mine' ? st.t('builtinGroups.' + g.builtinKey + '.desc') : st.t('screenInfo.group');
  const empty = !sec.pinned.length && !sec.kit.length && !sec.other.length;
  const dropIn = (section: 'pinned' | 'kit' | 'other', targetId: string) => (p: DragPayload, info: DropInfo) => {
    const now = st.store.getState().groups.find((x) => x.id === id);
    if (!now) return;
    if (!now.listIds.includes(p.id)) return ops.moveListToFolder(st, p.id, id);
    const cur = groupSections(st.store.getState(), id);
    const ids = (xs: { id: string }[]) => xs.map((x) => x.id);
    if (section === 'pinned') {
      if (!ids(cur.pinned).includes(p.id)) return;
      st.update((s) => reorderGroupPins(s, id, reorderIds(ids(cur.pinned), p.id, targetId, info.after)));
      return;
    }
    const shown = [...ids(cur.kit), ...ids(cur.other)];
    if (!shown.includes(p.id)) return;
    const moved = reorderIds(shown, p.id, targetId, info.after);
    st.update((s) => updateGroup(s, id, { listIds: groupDragIds(now, moved, [], ids(cur.pinned)) }));
  };
  const hasHidden = (g.hiddenIds ?? []).length > 0;
  // A bookkeeping folder keeps the lists it was made with.
  const acct = !!acctCoreIdOf(st.state, id);
  return (
    <PlaceScreen
      back
      title={st.groupTitle(g)}
      color={g.color || undefined}
      badge={String(groupOpenTasks(st.state, id))}
      badgeTip={st.t('x99a.tasksTip')}
      info={kitDesc + (empty ? '\n\n' + st.t('groups.emptyGroupHint') : '')}
      buttons={
        <>
          {acct ? null : <Btn label={st.t('groups.newListHere')} glyph="add" onPress={() => ops.newList(st, id)} />}
          <Btn label={st.t('groups.allTasks')} glyph="task" onPress={() => nav.push('/grouptasks/' + id)} />
          {hasHidden ? <Btn label={st.t('groups.hiddenTitle')} glyph="open" onPress={() => openHidden(st, id)} /> : null}
          <Btn label={st.t('menu.options')} glyph="options" onPress={() => openAcctMenuFor(st, 'group', id, st.groupTitle(g)) || openGroupMenu(st, g, {}, () => (nav.canGoBack() ? nav.back() : nav.home()))} />
        </>
      }
    >
      {(['pinned', 'kit', 'other'] as const).map((section) =>
        sec[section].map((l) => <ListRow key={l.id} list={l} o={{ scope: 'g' + id + section }} onDrop={dropIn(section, l.id)} />),
      )}
      {empty ? <Empty text={st.t('groups.emptyGroupHint')} /> : null}
    </PlaceScreen>
  );
}

function openHidden(st: ReturnType<typeof useStore>, groupId: string): void {
  const g = st.state.groups.find((x) => x.id === groupId);
  const hidden = (g?.hiddenIds ?? []).map((lid) => st.state.categories.find((c) => c.id === lid)).filter((c) => !!c);
  import('./bits').then(({ openSheet }) =>
    openSheet({
      title: st.t('groups.hiddenTitle'),
      info: st.t('groups.hiddenHint'),
      rows: hidden.map((l) => ({
        label: st.t('groups.showAgain', { name: st.categoryName(l!) }),
        onPress: () => st.update((s) => updateGroup(s, groupId, { hiddenIds: (s.groups.find((x) => x.id === groupId)?.hiddenIds ?? []).filter((x) => x !== l!.id) })),
      })),
    }),
  );
}

export function GroupTasksScreen({ id }: { id: string }) {
  const st = useStore();
  const g = st.state.groups.find((x) => x.id === id);
  const [adding, setAdding] = useState(false);
  if (!g) return <PlaceScreen back title={st.t('category.notFound')} />;
  const pool = groupTasks(st.state, id);
  return (
    <PlaceScreen
      title={st.groupName(g)}
      badge={st.t('groups.allTasks')}
      info={st.t('groups.allTasksInfo')}
      buttons={
        <>
          <Btn label={st.t('groups.allTasksNew')} glyph="add" onPress={() => setAdding(!adding)} />
          <Btn label={st.t('groups.allTasksBack')} glyph="back" onPress={() => nav.back()} />
        </>
      }
    >
      {adding ? <NewGroupTask groupId={id} onDone={() => setAdding(false)} /> : null}
      <TaskViews pool={pool} views={['all', 'important', 'done']} store={false} />
    </PlaceScreen>
  );
}

function NewGroupTask({ groupId, onDone }: { groupId: string; onDone: () => void }) {
  const st = useStore();
  const targets = groupTargets(st.state, groupId);
  const [key, setKey] = useState(targets[0]?.key ?? '');
  const [text, setText] = useState('');
  const label = (k: string) => {
    const t = targets.find((x) => x.key === k)!;
    const l = st.state.categories.find((c) => c.id === t.listId)!;
    const f = t.cardId ? st.state.folders.find((x) => x.id === t.cardId) : undefined;
    return st.categoryName(l) + (f ? ' \u00b7 ' + st.folderName(f) : '');
  };
  const add = () => {
    const t = targets.find((x) => x.key === key);
    if (!t || !text.trim()) return;
    const name = label(key);
    st.update((s) => addTask(s, t.listId, text.trim(), t.cardId ?? null));
    setText('');
    st.notify(st.t('groups.allTasksAdded', { name }), undefined, 2000);
    onDone();
  };
  if (!targets.length) return <Empty text={st.t('groups.emptyGroupHint')} />;
  return (
    <View role="group" aria-label={st.t('groups.allTasksNew')} style={{ backgroundColor: '#FFFFFF', borderRadius: 12, padding: 10, gap: 8 }}>
      <Text style={{ fontWeight: '700' }}>{st.t('groups.allTasksAddTo')}</Text>
      <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 6 }}>
        {targets.map((t) => (
          <Btn key={t.key} small label={label(t.key)} text={label(t.key)} bg={t.key === key ? hex(st.appColor) : '#E5E7EB'} color={t.key === key ? shadeOf(st.appColor).text : '#111827'} onPress={() => setKey(t.key)} />
        ))}
      </View>
      <TextInput
        value={text}
        onChangeText={setText}
        placeholder={st.t('category.addPlaceholder')}
        aria-label={st.t('category.addPlaceholder')}
        onSubmitEditing={add}
        style={{ borderWidth: 1, borderColor: '#D1D5DB', borderRadius: 10, padding: 10, fontSize: 16 }}
      />
      <Btn label={st.t('category.add')} text={st.t('category.add')} bg={hex(st.appColor)} color={shadeOf(st.appColor).text} onPress={add} disabled={!text.trim()} />
    </View>
  );
}

export function InstantFieldScreen() {
  const st = useStore();
  const lists = instantFieldLists(st.state);
  const instantSwitch = useInstantSwitch('field');
  const drop = (targetId: string) => (p: DragPayload, info: DropInfo) => {
    if (p.kind !== 'list') return;
    const ids = instantFieldLists(st.store.getSnapshot().state).map((l) => l.id);
    if (!ids.includes(p.id)) return;
    st.update((s) => reorderCategories(s, reorderIds(ids, p.id, targetId, info.after)));
  };
  return (
    <PlaceScreen
      back
      title={INSTANT_FIELD_TITLE}
      info={st.t('x148e.fieldInfo') + (lists.length ? '' : '\n\n' + st.t('x148e.fieldEmpty'))}
      buttons={
        <>
          <Btn label={st.t('x148e.newList')} glyph="add" onPress={() => ops.newList(st)} />
          <Btn label={st.t('wandering.title')} glyph="list" onPress={() => nav.push(WANDERING_HREF)} />
          {instantSwitch}
        </>
      }
    >
      {lists.map((l) => <ListRow key={l.id} list={l} o={{ scope: 'field' }} onDrop={drop(l.id)} />)}
      {lists.length ? null : <Empty text={st.t('x148e.fieldEmpty')} />}
    </PlaceScreen>
  );
}

export function useIdParam(): string {
  const p = useParams();
  return p.id ?? '';
}

export { CabinetRow, SectionTitle };
