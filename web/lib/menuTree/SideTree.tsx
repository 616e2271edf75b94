// The user's hierarchy as a tree of cards: cores, drawers, folders and lists,
// with the shown item and its containers marked and magnet connectors between
// a container and its children. Folders and lists can be dragged onto drawers
// and folders.
import { createContext, useContext, useState, type ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { useLocation } from 'react-router';
import { MagnetIcon } from '../kit';
import { cabinetsSorted, coresSorted, groupsSorted } from '../organizer/hierarchy';
import { listIconName } from '../organizer/lists';
import { coreChildren, drawerFolders, groupLists, instantFieldLists } from '../places/select';
import { Glyph, hex } from '../places/ui/bits';
import { dragSourceProps, dropTargetProps, type DragPayload, type DropInfo, type DropPlace } from '../places/ui/drag';
import { dropDragged } from '../acct/ui/dropCards';
import { isAcctCore } from '../acct/cores';
import * as ops from '../places/ui/ops';
import { INSTANT_FIELD_HREF, INSTANT_FIELD_TITLE } from '../places/ui/QuickBar';
import { useStore } from '../store/store';
import { shadeOf } from '../theme/palette';
import { useWide } from '../wide/hooks';
import { useMenuShown } from '../wide/menu';
import { nav } from '../wide/nav';
import { magnetGeometry, markChainOf, markKeyOfPath, markKeyOfRoute, marksFor, NEST_GAP, NESTED_FACTOR, TREE_SPACE } from './marks';

const STAR = '#F5C518';
const ChainCtx = createContext<string[]>([]);
const LevelCtx = createContext(0);

function useShownKey(): string | null {
  const wide = useWide();
  const entry = useMenuShown();
  const { pathname, search } = useLocation();
  if (wide) return entry ? markKeyOfRoute(entry.route, entry.params.id) : markKeyOfPath(pathname + search);
  return markKeyOfPath(pathname + search);
}

/** A magnet on a thin line, joining a container to its children. */
export function SeamLink({ marked, height = 22 }: { marked?: boolean; height?: number }) {
  const { t } = useStore();
  const g = magnetGeometry(NESTED_FACTOR);
  const color = marked ? STAR : '#111111';
  return (
    <View aria-hidden title={t('x109d.magnet')} style={{ height, width: Math.max(g.linkW, 14), alignItems: 'center', justifyContent: 'center', marginStart: 17 }}>
      <View style={{ position: 'absolute', top: 0, bottom: 0, width: 2, backgroundColor: color }} />
      <View style={{ backgroundColor: '#F6F7F9' }}>
        <MagnetIcon size={Math.round(g.hookH * 0.5)} color={color} />
      </View>
    </View>
  );
}

/** The children of a node, one level deeper, after a connector. */
export function TreeBranch({ marked, children }: { marked?: boolean; children: ReactNode }) {
  const level = useContext(LevelCtx);
  return (
    <LevelCtx.Provider value={level + 1}>
      <SeamLink marked={marked} />
      <View style={{ marginStart: NEST_GAP, gap: TREE_SPACE }}>{children}</View>
    </LevelCtx.Provider>
  );
}

interface NodeProps {
  markKey: string;
  label: string;
  glyph: string;
  color: string;
  count?: number;
  href: string;
  drag?: DragPayload;
  drop?: { accepts: DragPayload['kind'][]; onDrop: (p: DragPayload, info: DropInfo) => void };
  /** The place a ready-made item dragged out of a pane lands on here. */
  readyPlace?: DropPlace;
  children?: ReactNode;
  hasChildren?: boolean;
}

function dropProps(markKey: string, drop: NonNullable<NodeProps['drop']>, place?: DropPlace) {
  if (!place) return dropTargetProps('tree:' + markKey, drop.accepts, drop.onDrop);
  return dropTargetProps('tree:' + markKey, [...drop.accepts, 'ready'],
    (d, info) => (d.kind === 'ready' ? d.ready?.drop('list' in place && place.list ? { ...place, after: info.after } : place) : drop.onDrop(d, info)),
    (d) => d.kind !== 'ready' || !!d.ready?.takes(place));
}

function TreeNode(p: NodeProps) {
  const st = useStore();
  const chain = useContext(ChainCtx);
  const m = marksFor(chain, [p.markKey]);
  const marked = m.shownSelf || m.ancestor;
  const [open, setOpen] = useState(false);
  const isOpen = open || m.ancestor;
  const shade = shadeOf(p.color);
  const toggle = isOpen ? st.t('x147d.closeHere') : st.t('x147d.openHere');
  // The whole node takes drops, its open branch included: a list let go over a
  // folder's own lists still lands in that folder.
  return (
    <View {...(p.drop ? dropProps(p.markKey, p.drop, p.readyPlace) : {})} style={{ borderRadius: 12 }}>
      <View
        style={{ borderRadius: 12, backgroundColor: marked ? shade.main : shadeOf(p.color).soft, borderWidth: 2, borderColor: marked ? STAR : 'transparent' }}
      >
        <View style={{ flexDirection: 'row', alignItems: 'center' }} {...(p.drag ? dragSourceProps(p.drag) : {})}>
          <Pressable
            accessibilityRole="button"
            aria-label={p.label}
            aria-current={m.shownSelf ? 'page' : undefined}
            title={p.label}
            onPress={() => nav.push(p.href)}
            style={{ flex: 1, flexDirection: 'row', alignItems: 'center', gap: 6, paddingVertical: 7, paddingHorizontal: 10 }}
          >
            <Glyph of={p.glyph} size={20} color={marked ? STAR : shade.text} />
            <Text numberOfLines={1} style={{ flex: 1, fontSize: 15, fontWeight: '600', color: m.shownSelf ? '#8A5A00' : shade.text }}>{p.label}</Text>
            {p.count ? <Text style={{ fontSize: 13, color: shade.text }}>{p.count}</Text> : null}
          </Pressable>
          {p.hasChildren ? (
            <Pressable accessibilityRole="button" aria-label={toggle + ': ' + p.label} title={toggle} aria-expanded={isOpen} onPress={() => setOpen(!isOpen)} style={{ padding: 8 }}>
              <Glyph of={isOpen ? 'open' : st.rtl ? 'back' : 'shut'} size={16} color={shade.text} />
            </Pressable>
          ) : null}
        </View>
      </View>
      {isOpen && p.hasChildren ? <TreeBranch marked={m.ancestor}>{p.children}</TreeBranch> : null}
    </View>
  );
}

function ListNode({ id, folderId }: { id: string; folderId?: string }) {
  const st = useStore();
  const l = st.state.categories.find((c) => c.id === id);
  if (!l) return null;
  const name = st.categoryName(l);
  return (
    <TreeNode
      markKey={'c:' + id}
      label={name}
      glyph={listIconName(l) === 'flash' ? 'instant' : 'list'}
      color={st.categoryColor(l)}
      href={'/category/' + id}
      drag={{ kind: 'list', id, label: name, scope: 'tree' }}
      drop={{ accepts: ['doc'], onDrop: (d, info) => dropDragged(st, d.id, { place: { list: id }, copy: info.copy }) }}
      readyPlace={{ list: id, folder: folderId }}
    />
  );
}

function FolderNode({ id }: { id: string }) {
  const st = useStore();
  const g = st.state.groups.find((x) => x.id === id);
  if (!g) return null;
  const lists = groupLists(st.state, id);
  const name = st.groupTitle(g);
  return (
    <TreeNode
      markKey={'g:' + id}
      label={name}
      glyph="group"
      color={g.color || st.appColor}
      count={lists.length}
      href={'/group/' + id}
      hasChildren={lists.length > 0}
      drag={{ kind: 'group', id, label: name, scope: 'tree' }}
      drop={{ accepts: ['list'], onDrop: (d) => ops.moveListToFolder(st, d.id, id) }}
      readyPlace={{ folder: id }}
    >
      {lists.map((l) => <ListNode key={l.id} id={l.id} folderId={id} />)}
    </TreeNode>
  );
}

function DrawerNode({ id }: { id: string }) {
  const st = useStore();
  const k = st.state.cabinets.find((x) => x.id === id);
  if (!k) return null;
  const folders = drawerFolders(st.state, k);
  const name = st.cabinetTitle(k);
  return (
    <TreeNode
      markKey={'k:' + id}
      label={name}
      glyph="cabinet"
      color={st.appColor}
      count={folders.length}
      href={'/cabinet/' + id}
      hasChildren={folders.length > 0}
      drag={{ kind: 'cabinet', id, label: name, scope: 'tree' }}
      drop={{
        accepts: ['group'],
        onDrop: (d) => {
          const g = st.fullState.groups.find((x) => x.id === d.id);
          if (g) ops.moveFolder(st, g, id);
        },
      }}
      readyPlace={{ drawer: id }}
    >
      {folders.map((g) => <FolderNode key={g.id} id={g.id} />)}
    </TreeNode>
  );
}

function CoreNode({ id }: { id: string }) {
  const st = useStore();
  const c = (st.state.cores ?? []).find((x) => x.id === id);
  if (!c) return null;
  const ch = coreChildren(st.state, c);
  const n = ch.cabinets.length + ch.groups.length + ch.lists.length;
  return (
    <TreeNode
      markKey={'core:' + id}
      label={c.name}
      glyph="core"
      color={st.appColor}
      count={n}
      href={'/core?id=' + id}
      hasChildren={n > 0}
      drop={isAcctCore(c) ? { accepts: ['doc'], onDrop: (d, info) => dropDragged(st, d.id, { acctCore: id, copy: info.copy }) } : undefined}
    >
      {ch.cabinets.map((k) => <DrawerNode key={k.id} id={k.id} />)}
      {ch.groups.map((g) => <FolderNode key={g.id} id={g.id} />)}
      {ch.lists.map((l) => <ListNode key={l.id} id={l.id} />)}
    </TreeNode>
  );
}

/** A tree card that opens a fixed place. */
export function MenuLinkCard({ label, glyph, href }: { label: string; glyph: string; href: string }) {
  const st = useStore();
  const shade = shadeOf(st.appColor);
  return (
    <Pressable accessibilityRole="button" aria-label={label} title={label} onPress={() => nav.push(href)}
      style={{ flexDirection: 'row', alignItems: 'center', gap: 8, borderRadius: 12, backgroundColor: hex(st.appColor), paddingVertical: 10, paddingHorizontal: 14 }}>
      <View style={{ borderRadius: 10, backgroundColor: 'rgba(255,255,255,0.22)', padding: 3 }}>
        <Glyph of={glyph} size={20} color={shade.text} />
      </View>
      <Text numberOfLines={1} style={{ flex: 1, textAlign: 'center', fontSize: 16, fontWeight: '700', color: shade.text }}>{label}</Text>
    </Pressable>
  );
}

/** The whole tree: cores, then drawers and folders outside them, then the Instant Folder. */
export function SideTree() {
  const st = useStore();
  const shown = useShownKey();
  const chain = shown ? markChainOf(st.state, shown) : [];
  const cores = coresSorted(st.state);
  const inCore = new Set(cores.flatMap((c) => c.cabinetIds));
  const groupInCore = new Set(cores.flatMap((c) => c.groupIds));
  const drawers = cabinetsSorted(st.state).filter((k) => !inCore.has(k.id));
  const inDrawer = new Set(st.state.cabinets.flatMap((k) => k.groupIds));
  const folders = groupsSorted(st.state).filter((g) => !inDrawer.has(g.id) && !groupInCore.has(g.id));
  const loose = instantFieldLists(st.state).length;
  return (
    <ChainCtx.Provider value={chain}>
      <View role="tree" aria-label={st.t('places.tree')} style={{ gap: TREE_SPACE, padding: 6 }}>
        {cores.map((c) => <CoreNode key={c.id} id={c.id} />)}
        {drawers.map((k) => <DrawerNode key={k.id} id={k.id} />)}
        {folders.map((g) => <FolderNode key={g.id} id={g.id} />)}
        <MenuLinkCard label={INSTANT_FIELD_TITLE + (loose ? ' (' + loose + ')' : '')} glyph="folderInstant" href={INSTANT_FIELD_HREF} />
      </View>
    </ChainCtx.Provider>
  );
}
