// Home: the quick bar, the favourites with their selector, the important tasks
// and the add-new menu.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { FAV_FILTERS, FAV_PAGE, homeFavourites, importantTasks, reorderHomeFavs, reorderImportant, type FavFilter, type FavItem } from '../../favourites';
import { useStore, type StoreValue } from '../../store/store';
import { useWide } from '../../wide/hooks';
import { nav } from '../../wide/nav';
import { homePrefs, usePref } from '../homePrefs';
import { Btn, Card, Empty, go, openSheet, PlaceScreen } from './bits';
import { openAddNewMenu } from './AddNewMenu';
import { dropTargetProps, reorderIds, type DragPayload, type DropInfo } from './drag';
import * as ops from './ops';
import { QuickBar } from './QuickBar';
import { CabinetRow, CoreRow, GroupRow, ListRow } from './rows';
import { TaskRows } from './TaskRows';
import { GuestBanner } from './GuestBanner';
import { openWorkModes } from './WorkModes';
import { openCardMenu } from '../../organizer/ui/cards/cardMenuRequest';
import { EmailInviteBanner } from '../../shares/ui/EmailInviteBanner';

const FILTER_LABEL: Record<FavFilter, string> = {
  tasks: 'x108d.tasks', lists: 'x108d.lists', groups: 'x108d.groups', cabinets: 'x108d.cabinets', cores: 'x108d.cores', all: 'x108d.all',
};

function FavCard({ item, st, onDrop }: { item: FavItem; st: StoreValue; onDrop: (p: DragPayload, info: DropInfo) => void }) {
  const o = { onHomeFav: true, scope: 'fav' };
  const s = st.state;
  switch (item.kind) {
    case 'list': {
      const l = s.categories.find((x) => x.id === item.id);
      return l ? <ListRow list={l} o={o} onDrop={onDrop} /> : null;
    }
    case 'group': {
      const g = s.groups.find((x) => x.id === item.id);
      return g ? <GroupRow group={g} o={o} onDrop={onDrop} /> : null;
    }
    case 'cabinet': {
      const k = s.cabinets.find((x) => x.id === item.id);
      return k ? <CabinetRow cabinet={k} o={o} onDrop={onDrop} /> : null;
    }
    case 'core': {
      const c = (s.cores ?? []).find((x) => x.id === item.id);
      return c ? <CoreRow core={c} o={o} onDrop={onDrop} /> : null;
    }
    case 'card': {
      const f = s.folders.find((x) => x.id === item.id);
      if (!f) return null;
      const name = st.folderName(f);
      return <Card label={name} name={name} glyph="card" color={st.appColor} starred onPress={() => go('/folder/' + f.id)}
        onOptions={() => openCardMenu({ cardId: f.id, onHomeFav: true })} optionsLabel={st.t('menu.options') + ': ' + name} />;
    }
  }
}

export function HomeScreen() {
  const st = useStore();
  const wide = useWide();
  const p = homePrefs();
  const [filter, setFilter] = usePref(p.filter);
  const [hidden, setHidden] = usePref(p.hidden);
  const [colorGroup] = usePref(p.colorGroup);
  const [page, setPage] = useState(FAV_PAGE);
  const favs = homeFavourites(st.state, { filter, colorGroup, pageSize: page, appColor: st.appColor });
  const important = filter === 'tasks' ? importantTasks(st.state) : [];
  const name = String(st.state.settings.name ?? '').trim();
  const inbox = st.state.categories.find((l) => l.isInbox);
  const favDrop = (targetKey: string) => (d: DragPayload, info: DropInfo) => {
    const keyOf = (x: DragPayload) => ({ list: 'c:', group: 'g:', cabinet: 'k:', core: 'q:' } as Record<string, string>)[x.kind] + x.id;
    const keys = favs.page.map((x) => x.key);
    const moved = keyOf(d);
    if (!keys.includes(moved)) return;
    st.update((s) => reorderHomeFavs(s, filter, reorderIds(keys, moved, targetKey, info.after)));
  };
  const filterLabel = st.t('x108d.pick') + ': ' + st.t(FILTER_LABEL[filter]);
  return (
    <PlaceScreen
      tab="index"
      brand
      title={st.t('home.greetingNoName')}
      subtitle={name || undefined}
      info={st.t('home.info')}
      buttons={<Btn label={st.t('x148e.addNew')} glyph="add" onPress={() => openAddNewMenu(st)} />}
    >
      <GuestBanner />
      <EmailInviteBanner />
      {inbox ? <ListRow list={inbox} /> : null}
      <QuickBar />
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 4, flexWrap: 'wrap', marginTop: 6 }}>
        <Btn label={st.t('x148e.addNew')} glyph="add" onPress={() => openAddNewMenu(st)} />
        <Btn label={st.t('x110a.favTip')} glyph={hidden ? 'starOff' : 'star'} color="#D4A017" onPress={() => setHidden(!hidden)} />
        <Pressable
          accessibilityRole="button"
          aria-label={filterLabel}
          title={filterLabel}
          onPress={() =>
            openSheet({
              title: st.t('x108d.pick'),
              rows: FAV_FILTERS.map((f) => ({ label: st.t(FILTER_LABEL[f]), marked: f === filter, onPress: () => setFilter(f) })),
            })
          }
          style={{ backgroundColor: '#E5E7EB', borderRadius: 14, paddingHorizontal: 12, paddingVertical: 6 }}
        >
          <Text style={{ fontWeight: '700', color: '#111827' }}>{st.t(FILTER_LABEL[filter])} {'\u25BE'}</Text>
        </Pressable>
        <Btn label={st.t('x128calc.title')} glyph="calc" onPress={() => nav.push('/calculator')} />
        <Btn label={st.t('x108d.infoTitle')} glyph="info" onPress={() => ops.info(st, st.t('x108d.infoTitle'), st.t('x108d.info'))} />
        {wide ? <Btn label={st.t('x148c.work')} glyph="work" onPress={() => openWorkModes(st)} /> : null}
      </View>
      {hidden ? null : filter === 'tasks' ? (
        important.length ? (
          <TaskRows
            tasks={important.slice(0, page)}
            onReorder={(ids) => st.update((s) => reorderImportant(s, ids, important.slice(page).map((t) => t.id)))}
          />
        ) : (
          <Empty text={st.t('x148c.favTasksEmpty')} />
        )
      ) : favs.page.length === 0 && importantTasks(st.state).length === 0 ? (
        <Pressable accessibilityRole="button" aria-label={st.t('x164a.favEmpty')} onPress={() => ops.info(st, st.t('x164a.favEmptyTitle'), st.t('x164a.favEmptyInfo'))}>
          <Empty text={st.t('x164a.favEmpty')} />
        </Pressable>
      ) : (
        <View role="list" aria-label={st.t('places.favourites')} style={{ gap: 4 }} {...dropTargetProps('home-favs', [], () => undefined)}>
          {favs.page.map((item) => <FavCard key={item.key} item={item} st={st} onDrop={favDrop(item.key)} />)}
        </View>
      )}
      {!hidden && (filter === 'tasks' ? important.length > page : favs.more > 0) ? (
        <Btn label={st.t('recent.more')} text={st.t('recent.more')} onPress={() => setPage(page + FAV_PAGE)} />
      ) : null}
    </PlaceScreen>
  );
}
