// Favourites, History, Archive, Trash and Search.
import { useMemo, useState } from 'react';
import { Pressable, Text, TextInput, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { archivedItems, archivedName, restoreNeeds, unarchiveAny, type ArchivedItem, type ArchiveKind } from '../../archive';
import { clearRecent, recentItems, starredSections } from '../../favourites';
import { deleteCabinet, deleteCore, groupsSorted } from '../../organizer/hierarchy';
import { visibleCategories } from '../../organizer/lists';
import { searchRows } from '../../search';
import { shadeOf } from '../../theme/palette';
import { useStore, type StoreValue } from '../../store/store';
import { daysLeft, deleteForever, emptyTrash, restore, trashFolder, trashGroup, trashList, trashTasks } from '../../trash';
import { nav } from '../../wide/nav';
import { Btn, Card, Empty, Glyph, openSheet, PlaceScreen, SectionTitle, hex } from './bits';
import { CabinetRow, CoreRow, GroupRow, ListRow } from './rows';
import { TaskRows } from './TaskRows';
import { openCardMenu } from '../../organizer/ui/cards/cardMenuRequest';

export function StarredScreen() {
  const st = useStore();
  const { lists, cards } = starredSections(st.state);
  const none = !lists.length && !cards.length;
  return (
    <PlaceScreen back title={st.t('starred.title')} info={st.t('starred.hint') + (none ? '\n\n' + st.t('starred.empty') : '')}>
      {lists.length ? <SectionTitle text={st.t('starred.lists')} /> : null}
      {lists.map((l) => <ListRow key={l.id} list={l} />)}
      {cards.length ? <SectionTitle text={st.t('starred.cards')} /> : null}
      {cards.map(({ card, list }) => {
        const name = st.folderName(card);
        return <Card key={card.id} label={name} name={name} note={st.categoryName(list)} glyph="card" color={card.color as string || st.categoryColor(list)} starred onPress={() => nav.push('/folder/' + card.id)} />;
      })}
      {none ? <Empty text={st.t('starred.empty')} /> : null}
    </PlaceScreen>
  );
}

export function RecentScreen() {
  const st = useStore();
  const items = useMemo(() => recentItems(st.state), [st.state]);
  return (
    <PlaceScreen back title={st.t('recent.title')} info={st.t('screenInfo.recent') + (items.length ? '' : '\n\n' + st.t('recent.none'))}>
      <View role="list" aria-label={st.t('recent.title')} style={{ gap: 4 }}>
        {items.map((it) => {
          const s = st.state;
          if (it.kind === 'list') {
            const l = s.categories.find((x) => x.id === it.id);
            return l ? <ListRow key={'c' + it.id} list={l} o={{ onRecent: true }} /> : null;
          }
          if (it.kind === 'group') {
            const g = s.groups.find((x) => x.id === it.id);
            return g ? <GroupRow key={'g' + it.id} group={g} o={{ onRecent: true }} /> : null;
          }
          if (it.kind === 'card') {
            const f = s.folders.find((x) => x.id === it.id);
            if (!f) return null;
            const name = st.folderName(f);
            return <Card key={'f' + it.id} label={name} name={name} glyph="card" color={st.appColor} onPress={() => nav.push('/folder/' + f.id)}
              onOptions={() => openCardMenu({ cardId: f.id, onRecent: true })} optionsLabel={st.t('menu.options') + ': ' + name} />;
          }
          if (it.kind === 'task') {
            const t = s.tasks.find((x) => x.id === it.id);
            return t ? <TaskRows key={'t' + it.id} tasks={[t]} /> : null;
          }
          return null;
        })}
      </View>
      {items.length ? (
        <Btn
          label={st.t('recent.clear')}
          text={st.t('recent.clear')}
          onPress={() =>
            showAlert(st.t('recent.clearTitle'), st.t('recent.clearBody'), [
              { text: st.t('menu.cancel'), style: 'cancel' },
              { text: st.t('recent.clearConfirm'), style: 'destructive', onPress: () => st.update((x) => clearRecent(x)) },
            ])
          }
        />
      ) : (
        <Empty text={st.t('recent.none')} />
      )}
    </PlaceScreen>
  );
}

const KIND_LABEL: Record<ArchiveKind, string> = {
  task: 'x102b.kindTask', list: 'x102b.kindList', group: 'x102b.kindGroup', cabinet: 'x102b.kindCabinet', card: 'x102b.kindCard', fcard: 'x102b.kindFcard', core: 'x102b.kindCore',
};
const KIND_GLYPH: Record<ArchiveKind, string> = { task: 'task', list: 'list', group: 'group', cabinet: 'cabinet', card: 'card', fcard: 'cash', core: 'core' };
const TYPE_FILTERS = [
  ['all', 'x109c.typeAll', null],
  ['tasks', 'x102b.tabTasks', ['task']],
  ['lists', 'x102b.tabLists', ['list', 'card', 'fcard']],
  ['groups', 'x102b.tabGroups', ['group']],
  ['cabinets', 'x102b.tabCabinets', ['cabinet', 'core']],
  ['cores', 'x149a.title', ['core']],
] as const;

const dateText = (iso: string, lang: string) => (iso ? new Intl.DateTimeFormat(lang, { day: 'numeric', month: 'short', year: 'numeric' }).format(new Date(iso)) : '');

function namersOf(st: StoreValue) {
  return { list: st.categoryName, group: st.groupName, card: st.folderName };
}

function restoreArchived(st: StoreValue, item: ArchivedItem): void {
  const full = st.fullState;
  const need = restoreNeeds(full, item);
  const done = (target?: string) => {
    st.update((s) => unarchiveAny(s, item, target));
    st.notify(st.t('x102b.restored'));
  };
  if (!need) return done();
  const pick = () => {
    const rows =
      need === 'group'
        ? groupsSorted(st.state).map((g) => ({ label: st.groupName(g), onPress: () => done(g.id) }))
        : visibleCategories(st.state).map((l) => ({ label: st.categoryName(l), onPress: () => done(l.id) }));
    openSheet({ title: st.t(need === 'group' ? 'x102b.pickGroup' : 'x102b.pickList'), rows });
  };
  showAlert(st.t(need === 'group' ? 'x102b.goneGroupTitle' : 'x102b.goneListTitle'), st.t(need === 'group' ? 'x102b.goneGroupBody' : 'x102b.goneListBody'), [
    { text: st.t('menu.cancel'), style: 'cancel' },
    { text: st.t(need === 'group' ? 'x102b.assignGroup' : 'x102b.assignList'), onPress: () => setTimeout(pick, 400) },
  ]);
}

function archivedToTrash(st: StoreValue, item: ArchivedItem, name: string): void {
  showAlert(st.t('x102b.deleteTitle'), st.t('x102b.deleteBody'), [
    { text: st.t('menu.cancel'), style: 'cancel' },
    {
      text: st.t('menu.delete'),
      style: 'destructive',
      onPress: () => {
        st.update((s) => {
          switch (item.kind) {
            case 'task': return trashTasks(s, [item.id], name);
            case 'list': return trashList(s, item.id, name);
            case 'group': return trashGroup(s, item.id, name);
            case 'card': return trashFolder(s, item.id, name);
            case 'core': return deleteCore(s, item.id);
            case 'cabinet': return deleteCabinet(s, item.id);
            case 'fcard': return { ...s, categories: s.categories.map((c) => (c.id === item.listId ? { ...c, fcards: (c.fcards ?? []).filter((f) => f.id !== item.id) } : c)), entries: s.entries.filter((e) => !(e.listId === item.listId && (e.cardId ?? 'main') === item.id)) };
          }
        });
        st.notify(st.t('trash.moved'));
      },
    },
  ]);
}

export function ArchiveScreen() {
  const st = useStore();
  const [type, setType] = useState<(typeof TYPE_FILTERS)[number][0]>('all');
  const [q, setQ] = useState('');
  const all = useMemo(() => archivedItems(st.fullState), [st.fullState]);
  const kinds = TYPE_FILTERS.find((f) => f[0] === type)![2] as readonly string[] | null;
  const rows = all
    .map((item) => ({ item, name: archivedName(st.fullState, item, namersOf(st)) }))
    .filter((r) => (!kinds || kinds.includes(r.item.kind)) && r.name.toLowerCase().includes(q.trim().toLowerCase()));
  const typeLabel = st.t('x109c.pickType') + ': ' + st.t(TYPE_FILTERS.find((f) => f[0] === type)![1]);
  return (
    <PlaceScreen back title={st.t('x102b.title')} info={st.t('x109c.archiveInfo') + (all.length ? '' : '\n\n' + st.t('x102b.empty'))}
      buttons={<Btn label={st.t('trash.title')} glyph="trash" onPress={() => nav.push('/trash')} />}>
      <View style={{ flexDirection: 'row', gap: 6, alignItems: 'center' }}>
        <Btn small label={typeLabel} text={st.t(TYPE_FILTERS.find((f) => f[0] === type)![1]) + ' \u25BE'} bg="#E5E7EB"
          onPress={() => openSheet({ title: st.t('x109c.pickType'), rows: TYPE_FILTERS.map((f) => ({ label: st.t(f[1]), marked: f[0] === type, onPress: () => setType(f[0]) })) })} />
        <TextInput value={q} onChangeText={setQ} placeholder={st.t('x102b.search')} aria-label={st.t('x102b.search')}
          style={{ flex: 1, borderWidth: 1, borderColor: '#D1D5DB', borderRadius: 10, padding: 8, fontSize: 15, backgroundColor: '#FFFFFF' }} />
        {q ? <Btn small label={st.t('search.clear')} glyph="close" onPress={() => setQ('')} /> : null}
      </View>
      {rows.map(({ item, name }) => (
        <View key={item.kind + item.id + (item.listId ?? '')} role="listitem" aria-label={name} style={{ flexDirection: 'row', alignItems: 'center', gap: 10, backgroundColor: '#FFFFFF', borderRadius: 12, padding: 10 }}>
          <Glyph of={KIND_GLYPH[item.kind]} color="#374151" />
          <View style={{ flex: 1 }}>
            <Text numberOfLines={1} style={{ fontSize: 16, fontWeight: '700', color: '#111827' }}>{name}</Text>
            <Text style={{ fontSize: 12, color: '#6B7280' }}>
              {st.t(KIND_LABEL[item.kind])} {'\u00b7'} {st.t('x102b.archivedOn', { date: dateText(item.at, st.lang) })}
            </Text>
          </View>
          <Btn small label={st.t('x109c.restore') + ': ' + name} text={st.t('x109c.restore')} bg={hex(st.appColor)} color={shadeOf(st.appColor).text} onPress={() => restoreArchived(st, item)} />
          <Btn small label={st.t('x109c.toTrash') + ': ' + name} glyph="trash" onPress={() => archivedToTrash(st, item, name)} />
        </View>
      ))}
      {all.length && !rows.length ? <Empty text={st.t('x102b.none')} /> : null}
      {all.length ? null : <Empty text={st.t('x102b.empty')} />}
    </PlaceScreen>
  );
}

const TRASH_GLYPH: Record<string, string> = { list: 'list', group: 'group', folder: 'card', contactGroup: 'group', tasks: 'task', core: 'core', event: 'journal', clock: 'clock' };

export function TrashScreen() {
  const st = useStore();
  const entries = st.fullState.trash;
  const doRestore = (id: string) => {
    const entry = st.fullState.trash.find((e) => e.id === id);
    const r = restore(st.fullState, id);
    if (r.issue && r.issue.problem !== 'partial') {
      const msg = r.issue.problem === 'needFolder' ? st.t('trash.needFolder', { name: r.issue.name ?? '' }) : r.issue.name ? st.t('trash.needList', { name: r.issue.name }) : st.t('trash.listGone');
      showAlert(st.t('trash.cannotRestore'), msg, [{ text: st.t('menu.ok') }]);
      return;
    }
    const dupName = entry?.title && (entry.kind === 'list' ? st.listNameTaken(entry.title) : entry.kind === 'group' ? st.groupNameTaken(entry.title) : false);
    st.update(() => r.state);
    const lines = [r.issue?.problem === 'partial' ? st.t('trash.partial') : '', dupName ? st.t('x145a.dupBody') : ''].filter(Boolean).join('\n');
    showAlert(st.t('trash.restored'), lines || null, [{ text: st.t('menu.ok') }]);
  };
  const empty = () =>
    showAlert(st.t('trash.emptyTitle'), st.t('trash.emptyBody', { count: entries.length }), [
      { text: st.t('menu.cancel'), style: 'cancel' },
      {
        text: st.t('trash.emptyConfirm'),
        style: 'destructive',
        onPress: () =>
          setTimeout(
            () =>
              showAlert(st.t('trash.emptyTitle2'), st.t('trash.emptyBody2'), [
                { text: st.t('menu.cancel'), style: 'cancel' },
                { text: st.t('trash.emptyConfirm'), style: 'destructive', onPress: () => st.update((s) => emptyTrash(s)) },
              ]),
            400,
          ),
      },
    ]);
  return (
    <PlaceScreen back title={st.t('trash.title')} info={st.t('trash.hint') + (entries.length ? '' : '\n\n' + st.t('trash.none'))}
      buttons={entries.length ? <Btn label={st.t('trash.empty')} text={st.t('trash.empty')} onPress={empty} /> : null}>
      {entries.map((e) => (
        <View key={e.id} role="listitem" aria-label={e.title} style={{ flexDirection: 'row', alignItems: 'center', gap: 10, backgroundColor: '#FFFFFF', borderRadius: 12, padding: 10 }}>
          <Glyph of={TRASH_GLYPH[e.kind] ?? 'trash'} color="#374151" />
          <View style={{ flex: 1 }}>
            <Text numberOfLines={1} style={{ fontSize: 16, fontWeight: '700', color: '#111827' }}>{e.title}</Text>
            <Text style={{ fontSize: 12, color: '#6B7280' }}>
              {st.t('trash.kinds.' + e.kind)} {'\u00b7'} {st.t('trash.deletedOn', { date: dateText(e.deletedAt, st.lang) })} {'\u00b7'} {st.t('trash.daysLeft', { count: daysLeft(e) })}
            </Text>
          </View>
          <Btn small label={st.t('trash.restore') + ': ' + e.title} text={st.t('trash.restore')} bg={hex(st.appColor)} color={shadeOf(st.appColor).text} onPress={() => doRestore(e.id)} />
          <Btn small label={st.t('trash.deleteForever') + ': ' + e.title} glyph="trash"
            onPress={() => showAlert(st.t('trash.deleteForeverTitle'), st.t('trash.deleteForeverBody'), [
              { text: st.t('menu.cancel'), style: 'cancel' },
              { text: st.t('trash.deleteForever'), style: 'destructive', onPress: () => st.update((s) => deleteForever(s, e.id)) },
            ])} />
        </View>
      ))}
      {entries.length ? null : <Empty text={st.t('trash.none')} />}
    </PlaceScreen>
  );
}

const SEARCH_GLYPH: Record<string, string> = { l: 'list', q: 'core', k: 'cabinet', g: 'group', f: 'card', t: 'task', s: 'card', j: 'journal', e: 'cash' };

export function SearchScreen() {
  const st = useStore();
  const [q, setQ] = useState('');
  const result = useMemo(() => searchRows(st.state, q, { t: (k, p) => st.t(k, p) }), [st.state, q]); // eslint-disable-line react-hooks/exhaustive-deps
  return (
    <PlaceScreen back title={st.t('search.title')} info={st.t('screenInfo.search')}>
      <View style={{ flexDirection: 'row', gap: 6, alignItems: 'center' }}>
        <TextInput autoFocus value={q} onChangeText={setQ} placeholder={st.t('search.placeholder')} aria-label={st.t('search.placeholder')}
          style={{ flex: 1, borderWidth: 1, borderColor: '#D1D5DB', borderRadius: 10, padding: 10, fontSize: 16, backgroundColor: '#FFFFFF' }} />
        {q ? <Btn label={st.t('search.clear')} glyph="close" onPress={() => setQ('')} /> : null}
      </View>
      <View role="list" aria-label={st.t('search.title')} style={{ gap: 4 }}>
        {result.rows.map((r) => (
          <Pressable key={r.key} role="listitem" aria-label={r.title} title={r.tip ?? r.title} onPress={() => nav.push(r.go)}
            style={{ flexDirection: 'row', alignItems: 'center', gap: 10, backgroundColor: '#FFFFFF', borderRadius: 12, padding: 10 }}>
            <Glyph of={r.key.startsWith('t:') && r.icon.includes('done') ? 'done' : SEARCH_GLYPH[r.key.split(':')[0]] ?? 'list'} color="#374151" />
            <View style={{ flex: 1 }}>
              <Text numberOfLines={1} style={{ fontSize: 16, fontWeight: '700', color: '#111827' }}>{r.title}</Text>
              <Text numberOfLines={1} style={{ fontSize: 12, color: '#6B7280' }}>{r.sub}</Text>
            </View>
          </Pressable>
        ))}
      </View>
      {result.moreText ? <Text style={{ color: '#6B7280' }}>{result.moreText}</Text> : null}
      {q.trim() && !result.rows.length ? <Empty text={st.t('search.none')} /> : null}
    </PlaceScreen>
  );
}

export { CabinetRow, CoreRow };
