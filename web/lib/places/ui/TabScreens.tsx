// The Drawers, Folders, Lists and Tasks tabs.
import { useEffect, useMemo, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { cabinetsSorted, coresSorted, updateGroup } from '../../organizer/hierarchy';
import { reorderCategories } from '../../organizer/lists';
import { shadeOf } from '../../theme/palette';
import { useStore } from '../../store/store';
import type { Task } from '../../store/types';
import { useWide } from '../../wide/hooks';
import { useParams } from '../../wide/menu';
import {
  foldersTabOrder, groupOf, instantFieldLists, isTaskView, LIST_PAGE, listsByFolder, listsByRecent, listsInFolders, TASK_PAGE,
  TASK_VIEWS, taskView, taskViewOrderAfterDrag, type TaskView,
} from '../select';
import { Btn, Card, Empty, go, openNewTask, PlaceScreen, SectionTitle, hex } from './bits';
import { reorderIds, rowDropKey, type DragPayload, type DropInfo } from './drag';
import * as ops from './ops';
import { CabinetRow, CoreRow, GroupRow, ListRow, reorderDrop } from './rows';
import { INSTANT_FIELD_TITLE, QuickBar } from './QuickBar';
import { TaskRows } from './TaskRows';
import { DoneTrashButton } from '../../organizer/ui/tasks/DoneTrashButton';
import { SmartCardsSection } from '../../organizer/ui/cards/SmartCardsSection';
import { formatShortDate } from '../../i18n/format';

export function CabinetsTab() {
  const st = useStore();
  const wide = useWide();
  const coresMode = wide && !!(st.state.settings as { coresMode?: boolean }).coresMode;
  if (coresMode) {
    const cores = coresSorted(st.state);
    return (
      <PlaceScreen
        tab="cabinets"
        title={st.t('x149a.title')}
        info={st.t('x149a.info') + (cores.length ? '' : '\n\n' + st.t('x149a.emptyTitle') + '\n' + st.t('x149a.emptyHint'))}
        buttons={<Btn label={st.t('x149a.newCore')} glyph="add" onPress={() => ops.newCore(st)} />}
      >
        {cores.map((c) => <CoreRow key={c.id} core={c} onDrop={reorderDrop(st, 'core', () => coresSorted(st.store.getSnapshot().state).map((x) => x.id), c.id)} />)}
        {cores.length ? null : <Btn label={st.t('x149a.newCore')} text={st.t('x149a.newCore')} onPress={() => ops.newCore(st)} />}
      </PlaceScreen>
    );
  }
  const cabs = cabinetsSorted(st.state);
  return (
    <PlaceScreen
      tab="cabinets"
      title={st.t('cabinets.title')}
      info={st.t('cabinets.subtitle') + '\n\n' + st.t('cabinets.info') + (cabs.length ? '' : '\n\n' + st.t('cabinets.emptyTitle') + '\n' + st.t('cabinets.emptyHint'))}
      buttons={<Btn label={st.t('x148e.newCabinet')} glyph="add" onPress={() => ops.newCabinet(st)} />}
    >
      {wide ? <QuickBar /> : null}
      {cabs.map((k) => (
        <CabinetRow key={k.id} cabinet={k} o={{ expand: !wide }} onDrop={reorderDrop(st, 'cabinet', () => cabinetsSorted(st.store.getSnapshot().state).map((x) => x.id), k.id)} />
      ))}
      {cabs.length ? null : (
        <>
          <Empty text={st.t('cabinets.emptyTitle')} />
          <Btn label={st.t('x148e.newCabinet')} text={st.t('x148e.newCabinet')} glyph="add" onPress={() => ops.newCabinet(st)} />
        </>
      )}
    </PlaceScreen>
  );
}

export function InstantFieldCard() {
  const st = useStore();
  const n = instantFieldLists(st.state).length;
  const title = INSTANT_FIELD_TITLE;
  return <Card label={title} name={title} glyph="folderInstant" color={st.appColor} count={st.t('groups.count', { count: n })} onPress={() => go('/instantfield')} />;
}

export function GroupsTab() {
  const st = useStore();
  const wide = useWide();
  const groups = foldersTabOrder(st.state);
  return (
    <PlaceScreen
      tab="groups"
      title={st.t('groups.title')}
      badge={String(groups.length)}
      badgeTip={st.t('x96.fieldsTotalTip')}
      info={st.t('groups.subtitle') + '\n\n' + st.t('screenInfo.groups') + (groups.length ? '' : '\n\n' + st.t('groups.emptyHint'))}
      buttons={<Btn label={st.t('groups.newGroup')} glyph="add" onPress={() => ops.newFolder(st)} />}
    >
      {wide ? <QuickBar /> : null}
      <InstantFieldCard />
      {groups.map((g) => (
        <GroupRow key={g.id} group={g} o={{ expand: !wide }} onDrop={reorderDrop(st, 'group', () => foldersTabOrder(st.store.getSnapshot().state).map((x) => x.id), g.id)} />
      ))}
      {groups.length ? null : (
        <>
          <Empty text={st.t('groups.emptyTitle')} />
          <View style={{ flexDirection: 'row', gap: 8, justifyContent: 'center' }}>
            <Btn label={st.t('groups.cancel')} text={st.t('groups.cancel')} onPress={() => go('/')} />
            <Btn label={st.t('groups.newGroup')} text={st.t('groups.newGroup')} glyph="add" onPress={() => ops.newFolder(st)} />
          </View>
        </>
      )}
    </PlaceScreen>
  );
}

const shortDate = (iso: string | undefined, lang: string) => {
  const d = iso ? new Date(iso) : null;
  return d && !Number.isNaN(d.getTime()) ? formatShortDate(lang, d, true) : '';
};

export function CategoriesTab() {
  const st = useStore();
  const wide = useWide();
  const [shown, setShown] = useState(LIST_PAGE);
  const byRecent = st.state.settings.listsView === 'recent';
  const inbox = st.state.categories.find((c) => c.isInbox);
  const total = listsInFolders(st.state).length;
  const reorderInFolder = (groupId: string) => (p: DragPayload, info: DropInfo, targetId: string) => {
    const g = st.store.getState().groups.find((x) => x.id === groupId);
    if (!g || !g.listIds.includes(p.id)) return ops.moveListToFolder(st, p.id, groupId);
    st.update((s) => updateGroup(s, groupId, { listIds: reorderIds(g.listIds, p.id, targetId, info.after) }));
  };
  return (
    <PlaceScreen
      tab="categories"
      title={st.t('categories.title')}
      buttons={<Btn label={st.t('home.newList')} glyph="add" onPress={() => ops.newList(st)} />}
    >
      {inbox ? <ListRow list={inbox} /> : null}
      <QuickBar />
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8, marginTop: 6 }}>
        <Text style={{ fontWeight: '800', fontSize: 15, color: '#374151' }}>{st.t('x103b.allLists')}</Text>
        <Pressable aria-label={st.t('x96.listsTotalTip')} title={st.t('x96.listsTotalTip')} onPress={() => st.notify(st.t('x96.listsTotalTip'))} style={{ backgroundColor: hex(st.appColor), borderRadius: 10, paddingHorizontal: 8 }}>
          <Text style={{ color: '#FFFFFF', fontWeight: '700' }}>{total}</Text>
        </Pressable>
        <View style={{ flex: 1 }} />
        <Btn
          small
          label={st.t(byRecent ? 'x103b.showByField' : 'x103b.showByRecent')}
          text={st.t(byRecent ? 'x103b.showByField' : 'x103b.showByRecent')}
          onPress={() => st.updateSettings({ listsView: byRecent ? 'field' : 'recent' })}
        />
      </View>
      {byRecent ? (
        <>
          {listsByRecent(st.state).slice(0, shown).map((l) => (
            <View key={l.id}>
              <ListRow list={l} />
              <Text style={{ color: '#6B7280', fontSize: 12, marginStart: 12 }}>
                {st.groupTitle(groupOf(st.state, l.id)!)}{wide && l.usedAt ? ' \u00b7 ' + shortDate(l.usedAt, st.lang) : ''}
              </Text>
            </View>
          ))}
          {listsByRecent(st.state).length > shown ? <Btn label={st.t('categories.showMore')} text={st.t('categories.showMore')} onPress={() => setShown(shown + LIST_PAGE)} /> : null}
        </>
      ) : (
        listsByFolder(st.state, st.groupTitle, st.groupName, st.lang).map(({ group, lists }) => (
          <View key={group.id} style={{ gap: 3 }}>
            <SectionTitle text={st.groupTitle(group)} />
            {lists.map((l) => (
              <ListRow key={l.id} list={l} o={{ scope: 'g' + group.id }} onDrop={(p, info) => reorderInFolder(group.id)(p, info, l.id)} />
            ))}
          </View>
        ))
      )}
      <SmartCardsSection />
    </PlaceScreen>
  );
}

const EMPTY: Record<TaskView, string> = { all: 'categories.allTasksEmpty', important: 'important.empty', alerts: 'alerts.empty', done: 'tasksTab.emptyDone' };

/** The views all / important / (alerts) / done over a pool of tasks, paged by 30. */
export function TaskViews({ pool, views, store: storeOrder = true }: { pool?: Task[]; views: readonly TaskView[]; store?: boolean }) {
  const st = useStore();
  const params = useParams();
  const first = isTaskView(params.view) && views.includes(params.view) ? params.view : views[0];
  const [view, setView] = useState<TaskView>(first);
  const [shown, setShown] = useState(TASK_PAGE);
  useEffect(() => setView(first), [first]);
  useEffect(() => setShown(TASK_PAGE), [view]);
  const all = useMemo(() => Object.fromEntries(views.map((v) => [v, taskView(st.state, v, pool)])) as Record<TaskView, Task[]>, [st.state, pool, views]);
  const tasks = all[view];
  const page = tasks.slice(0, shown);
  const reorder = storeOrder && (view === 'all' || view === 'important')
    ? (ids: string[]) => {
        const order = taskViewOrderAfterDrag(ids, tasks);
        st.updateSettings({ taskViewOrder: { ...(st.state.settings.taskViewOrder ?? {}), [view]: order } });
      }
    : undefined;
  return (
    <View style={{ gap: 6 }}>
      <View role="tablist" style={{ flexDirection: 'row', gap: 6, flexWrap: 'wrap' }}>
        {views.map((v) => {
          const label = st.t('tasksTab.' + v) + ' ' + all[v].length;
          return (
            <Pressable key={v} role="tab" aria-selected={v === view} aria-label={label} title={label} onPress={() => setView(v)}
              style={{ paddingVertical: 6, paddingHorizontal: 12, borderRadius: 14, backgroundColor: v === view ? hex(st.appColor) : '#E5E7EB' }}>
              <Text style={{ color: v === view ? shadeOf(st.appColor).text : '#111827', fontWeight: '700' }}>{label}</Text>
            </Pressable>
          );
        })}
      </View>
      {view === 'done' && tasks.length ? <DoneTrashButton ids={tasks.map((t) => t.id)} /> : null}
      {page.length ? <TaskRows tasks={page} onReorder={reorder} dayHeads={view === 'alerts'} /> : <Empty text={st.t(EMPTY[view])} />}
      {tasks.length > shown ? <Btn label={st.t('category.more')} text={st.t('category.more')} onPress={() => setShown(shown + TASK_PAGE)} /> : null}
    </View>
  );
}

export function TasksTab() {
  const st = useStore();
  const wide = useWide();
  return (
    <PlaceScreen tab="tasks" title={st.t('tasksTab.title')} buttons={<Btn label={st.t('tasksTab.newTask')} glyph="add" onPress={() => openNewTask()} />}>
      {wide ? <QuickBar /> : null}
      <TaskViews views={TASK_VIEWS} />
    </PlaceScreen>
  );
}

export { reorderCategories, rowDropKey };
