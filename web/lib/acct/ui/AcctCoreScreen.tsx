// One accounting core: its name, kind and menu, the setup prompt while the
// setup is open, the books with their folders and lists, each list with the
// documents filed in it, and the count of hidden items.
import { useEffect, useState } from 'react';
import { FlatList, Pressable, Text, View } from 'react-native';
import { Btn, Card, Empty, PlaceScreen, SectionTitle, hex } from '../../places/ui/bits';
import { Icon, hoverTip, useKitDir } from '../../kit';
import { useFiles, placedFiles, cardTitle, type FileCard } from '../../files';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import type { Category, SmartCard } from '../../store/types';
import { acctBooks, acctCoreById, acctListByKey, acctFolders, acctHiddenItems, acctOf, acctSuppliers, setupComplete, supplierOrder } from '../cores';
import { acctText, openAcct } from '../guard';
import { useAcctSide } from '../side';
import { openAcctCoreMenu, openAcctListMenu } from './menus';
import { openDocument, docIdOf, docLine, useLedgerView } from './docs';
import { dayTitle, distinctDocs, isGrandKey, isTotalKey, recentGroups, totalCards, dirOfKey } from '../kinds';
import { acctLists } from '../cores';
import { coreCards } from '../placing';
import type { LedgerView } from '../ledger';
import { AddDocsButton } from './AddDocsButton';
import { openDocMenu } from './docMenu';
import { dropDragged } from './dropCards';
import { dragSourceProps, type DragPayload, type DropInfo } from '../../places/ui/drag';
import type { StoreValue } from '../../store/store';
import type { FilePlace } from '../../files/types';

export const DOC_ROW_H = 44;
const DOCS_MAX_H = 360;

/** Document cards dropped on a list or a card of the books. */
const docDrop = (st: StoreValue, key: string, place: FilePlace) => ({
  key,
  accepts: ['doc' as const],
  onDrop: (d: DragPayload, info: DropInfo) => dropDragged(st, d.id, { place, copy: info.copy }),
});

const touchCore = (id: string) => (s: import('../../store/types').AppState) => ({
  ...s,
  cores: (s.cores ?? []).map((c) => (c.id === id ? { ...c, usedAt: new Date().toISOString() } : c)),
});

function DocRows({ cards, ok }: { cards: FileCard[]; ok?: ReadonlyMap<string, boolean> }) {
  const st = useStore();
  const dir = useKitDir();
  const view = useLedgerView();
  if (!cards.length) return <Text style={{ color: '#6B7280', fontSize: 14, paddingVertical: 6, ...dir.text }}>{st.t('acctForm.noDocs')}</Text>;
  return (
    <FlatList
      data={cards}
      keyExtractor={(c: FileCard) => c.id}
      style={{ maxHeight: DOCS_MAX_H }}
      getItemLayout={(_: unknown, i: number) => ({ length: DOC_ROW_H, offset: DOC_ROW_H * i, index: i })}
      renderItem={({ item }: { item: FileCard }) => {
        const line = docLine(st, item, view);
        const name = cardTitle(item);
        return (
          <View {...dragSourceProps({ kind: 'doc', id: item.id, label: name })}>
            <Pressable
              accessibilityRole="button"
              aria-label={name}
              accessibilityLabel={name}
              onPress={() => openDocument(docIdOf(item))}
              {...hoverTip(name)}
              style={{ height: DOC_ROW_H, flexDirection: dir.row, alignItems: 'center', gap: 8, paddingHorizontal: 8, borderBottomWidth: 1, borderColor: 'rgba(0,0,0,0.08)', backgroundColor: 'rgba(255,255,255,0.85)' }}
            >
              {ok ? (
                <Icon name={ok.get(item.id) ? 'checkmark-circle-outline' : 'help-circle-outline'} size={18} color={ok.get(item.id) ? '#2FA866' : '#B45309'} />
              ) : (
                <Icon name="document-text-outline" size={18} color="#374151" />
              )}
              <Text numberOfLines={1} style={{ flex: 1, fontSize: 14, color: '#111827', ...dir.text }}>{name}</Text>
              <Text numberOfLines={1} style={{ fontSize: 13, color: '#374151' }}>{line}</Text>
              <Btn label={st.t('x150f.menuOf', { name })} glyph="options" color="#374151" small onPress={() => openDocMenu(st, item)} />
            </Pressable>
          </View>
        );
      }}
    />
  );
}

/** The core's cards added lately, under a title for each day. */
function RecentRows({ groups, lang }: { groups: ReturnType<typeof recentGroups>; lang: string }) {
  const st = useStore();
  if (!groups.length) return <DocRows cards={[]} />;
  return (
    <View style={{ gap: 2 }}>
      {groups.map((g) => (
        <View key={g.day} style={{ gap: 2 }}>
          <SectionTitle text={dayTitle(g.day, lang) || st.t('acctForm.noDocs')} />
          <DocRows cards={g.cards.map((c) => c.card)} ok={new Map(g.cards.map((c) => [c.card.id, c.ok]))} />
        </View>
      ))}
    </View>
  );
}

/** What an accounting list shows: computed for the recent and total lists, else the cards placed in it. */
function listDocs(st: ReturnType<typeof useStore>, files: ReturnType<typeof useFiles>, view: LedgerView, list: Category, coreId: string) {
  const key = list.acctKey ?? '';
  if (key === 'recent') {
    const groups = recentGroups(coreCards(st.state, files, coreId), view);
    return { docs: [] as FileCard[], groups, count: groups.reduce((n, g) => n + g.cards.length, 0) };
  }
  if (isTotalKey(key)) {
    const lists = acctLists(st.state, coreId);
    const docs = totalCards(files, lists, list.id, (id) => view.docs[id]?.side);
    const dir = dirOfKey(key);
    // A grand total counts every document of its direction once; a side total those placed in it.
    const count = isGrandKey(key) ? distinctDocs(files, lists.filter((l) => dirOfKey(l.acctKey) === dir).map((l) => l.id)) : distinctDocs(files, [list.id]);
    return { docs, groups: null, count };
  }
  const docs = placedFiles(files, list.id).filter((c) => !c.place?.folder || key !== 'suppliers');
  return { docs, groups: null, count: docs.length };
}

function AcctListRow({ list, coreId }: { list: Category; coreId: string }) {
  const st = useStore();
  const files = useFiles();
  const view = useLedgerView();
  const [open, setOpen] = useState(false);
  const name = st.categoryName(list);
  const { docs, groups, count: docCount } = listDocs(st, files, view, list, coreId);
  const cards: SmartCard[] = list.acctKey === 'suppliers' || list.acctKey === 'staff' || list.acctKey === 'taxes'
    ? (list.acctKey === 'suppliers' ? acctSuppliers(st.state, coreId) : st.state.folders.filter((f) => f.categoryId === list.id && !f.coreHidden && !f.archivedAt)).slice().sort(supplierOrder(st.lang))
    : [];
  const count = cards.length ? cards.length : docCount;
  return (
    <Card
      label={name}
      name={name}
      glyph="list"
      color={list.color || st.appColor}
      count={String(count)}
      compact
      onPress={() => setOpen((o) => !o)}
      onOptions={() => openAcctListMenu(st, list, coreId)}
      drop={docDrop(st, 'acct-list:' + list.id, { list: list.id })}
    >
      {open ? (
        cards.length ? (
          <View style={{ gap: 2 }}>
            {cards.map((c) => <SupplierRow key={c.id} card={c} coreId={coreId} />)}
          </View>
        ) : groups ? (
          <RecentRows groups={groups} lang={st.lang} />
        ) : (
          <DocRows cards={docs} />
        )
      ) : null}
    </Card>
  );
}

function SupplierRow({ card, coreId }: { card: SmartCard; coreId: string }) {
  const st = useStore();
  const files = useFiles();
  const [open, setOpen] = useState(false);
  const name = st.folderName(card);
  const docs = placedFiles(files, card.categoryId, card.id);
  return (
    <Card label={name} name={name} glyph="card" color="#6B7280" count={String(docs.length)} compact onPress={() => setOpen((o) => !o)}
      drop={docDrop(st, 'acct-card:' + card.id, { list: card.categoryId, folder: card.id })}
      onOptions={card.acctKind === 'supplier' ? () => openAcct({ kind: 'suppliers', coreId, edit: card.id }) : undefined}>
      {open ? <DocRows cards={docs} /> : null}
    </Card>
  );
}

export function AcctCoreScreen({ id }: { id: string }) {
  const st = useStore();
  const side = useAcctSide();
  const core = acctCoreById(st.state, id);
  useEffect(() => {
    if (id && core) st.update(touchCore(id), { system: true, undo: false });
  }, [id]); // eslint-disable-line react-hooks/exhaustive-deps
  if (!core) return <PlaceScreen back title={st.t('x17acct.coreType')} />;
  const a = acctOf(core)!;
  const books = acctBooks(st.state, id);
  const folders = acctFolders(st.state, id);
  const setup = side.setups[id];
  const done = (a as { setupDone?: boolean }).setupDone || (setup && setupComplete(setup, a.mode));
  const hidden = acctHiddenItems(st.state, id);
  const hiddenN = hidden.lists.length + hidden.cards.length;
  const title = core.name;
  const general = acctListByKey(st.state, id, 'general');
  return (
    <PlaceScreen
      back
      title={title}
      badge={acctText(st.t, 'coreType', a.mode)}
      info={acctText(st.t, 'coreInfo', a.mode) + '\n\n' + st.t('x17acct.disclaimer')}
      buttons={<Btn label={st.t('menu.options')} glyph="options" onPress={() => openAcctCoreMenu(st, core.id)} />}
    >
      {!done ? (
        <Btn label={st.t(a.mode === 'home' ? 'x17acct.completeFamily' : 'x17acct.completeBiz')} text={st.t(a.mode === 'home' ? 'x17acct.completeFamily' : 'x17acct.completeBiz')} glyph="add" bg={hex(st.appColor)} onPress={() => openAcct({ kind: 'setup', coreId: id })} />
      ) : null}
      <View style={{ flexDirection: 'row', gap: 8, flexWrap: 'wrap', alignItems: 'center' }}>
        {general ? <AddDocsButton place={{ list: general.id }} /> : null}
        <Btn label={st.t('acctForm.menu.report')} text={st.t('acctForm.menu.report')} glyph="calc" onPress={() => openReport(id)} />
        <Btn label={st.t('x17acctui.dailyTitle')} text={st.t('x17acctui.dailyTitle')} glyph="info" onPress={() => nav.push('/toidentify')} />
      </View>
      {books ? <SectionTitle text={st.cabinetTitle(books)} /> : null}
      {folders.map((g) => (
        <View key={g.id} style={{ gap: 2 }}>
          <SectionTitle text={st.groupName(g)} />
          {g.listIds
            .map((lid) => st.state.categories.find((l) => l.id === lid))
            .filter((l): l is Category => !!l && !l.coreHidden && l.acctKey !== 'toIdentify' && l.acctKey !== 'missing')
            .map((l) => <AcctListRow key={l.id} list={l} coreId={id} />)}
        </View>
      ))}
      {!folders.length ? <Empty text={st.t('acctForm.noDocs')} /> : null}
      {hiddenN ? <Btn label={st.t('acctForm.hiddenN', { count: hiddenN })} text={st.t('acctForm.hiddenN', { count: hiddenN })} glyph="info" onPress={() => openAcct({ kind: 'hidden', coreId: id })} /> : null}
    </PlaceScreen>
  );
}

export const openReport = (coreId: string) => nav.push('/acctreport?id=' + encodeURIComponent(coreId));
