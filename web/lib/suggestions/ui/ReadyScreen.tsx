// Ready-made list types, folder kits and cores, each added with one press.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { cannotDo } from '../../alerts/cannotDo';
import { showAlert } from '../../alerts/queue';
import { Btn, askName, Glyph, hex, openSheet, PlaceScreen, SectionTitle, SHEET_DELAY } from '../../places/ui/bits';
import * as ops from '../../places/ui/ops';
import { useStore, type StoreValue } from '../../store/store';
import { acctCores, acctOf, isAcctCore } from '../../acct/cores';
import { acctText, tryNewAcct } from '../../acct/guard';
import { shadeOf } from '../../theme/palette';
import { useInPane, useParams } from '../../wide/menu';
import { useWide } from '../../wide/hooks';
import { dragSourceProps, type DropPlace, type ReadyDrop } from '../../places/ui/drag';
import { playSound } from '../../organizer/ui/sounds';
import { folderSlot, readyId, readyTakes, type ReadyItem } from '../readyDrag';
import {
  addKitBlock, addListBlock, addSuggestedKit, addSuggestedList, canDragType, checkSuffix, ECON_TYPE, FINANCE_MODES, folderChoices, inUseLine, kitInUse, MULTI_MAX,
  readyKits, readyListTypes, SUFFIX_MAX_CHARS, typeInUse, typeInUseRows, type FinanceMode,
} from '../index';

export interface ReadyCardProps {
  first?: boolean;
  glyph: string;
  title: string;
  note?: string;
  desc: string;
  inUse: number;
  done?: boolean;
  onAdd: () => void;
  onInUse?: () => void;
  /** Makes the row draggable onto the menu tree (on a computer, inside a pane). */
  dragOut?: ReadyOut;
}

export interface ReadyOut extends ReadyDrop {
  item: ReadyItem;
}

/** What a ready item does when dragged out: the places that take it and the drop there. */
export function readyOut(st: StoreValue, item: ReadyItem, drop: (place: DropPlace) => void, miss?: (x: number, y: number) => void): ReadyOut {
  return { item, takes: (place) => readyTakes(st.fullState, item, place), drop, miss };
}

/** Whether a point lies outside the pane (where the dragged row came from). */
function outsidePane(x: number, y: number): boolean {
  const el = document.elementFromPoint(x, y);
  return !!el && !el.closest('[data-pane]');
}

/** One suggestion: information, glyph, title, how many are in use and the add button. */
export function ReadyCard(p: ReadyCardProps) {
  const st = useStore();
  const wide = useWide();
  const inPane = useInPane();
  const drag = p.dragOut && wide && inPane ? dragSourceProps({ kind: 'ready', id: readyId(p.dragOut.item), label: p.title, ready: p.dragOut }) : {};
  return (
    <View role="listitem" aria-label={p.title} {...drag} style={{ flexDirection: 'row', alignItems: 'center', gap: 10, paddingVertical: 10, borderTopWidth: p.first ? 0 : 1, borderColor: '#E5E7EB' }}>
      <View style={{ alignItems: 'center', gap: 4 }}>
        <Btn small label={st.t('settings.moreInfo') + ': ' + p.title} glyph="info" onPress={() => showAlert(p.title, p.desc, [{ text: st.t('menu.ok') }])} />
        <Glyph of={p.glyph} size={24} color={shadeOf(st.appColor).ink} />
      </View>
      <View style={{ flex: 1 }}>
        <Text style={{ fontSize: 17, fontWeight: '700', color: '#111827' }}>{p.title}</Text>
        {p.note ? <Text style={{ fontSize: 12, fontWeight: '600', color: '#374151' }}>{p.note}</Text> : null}
        {p.inUse > 0 && !p.done ? (
          <Pressable disabled={!p.onInUse} onPress={p.onInUse} aria-label={st.t('business.inUseCount', { count: p.inUse })} title={p.onInUse ? st.t('x96.inUseTip') : undefined}>
            <Text style={{ color: '#2FA866', fontWeight: '700', textDecorationLine: p.onInUse ? 'underline' : 'none' }}>{st.t('business.inUseCount', { count: p.inUse })}</Text>
          </Pressable>
        ) : null}
      </View>
      {p.done ? <Glyph of="done" color="#2FA866" /> : <Btn label={st.t('settings.add') + ': ' + p.title} text={st.t('settings.add')} bg={hex(st.appColor)} onPress={p.onAdd} />}
    </View>
  );
}

const report = (st: StoreValue, refusal: { message: string; params?: Record<string, unknown> }) =>
  cannotDo((k) => st.t(k), st.t(refusal.message, refusal.params as Record<string, string>), SHEET_DELAY);

/** Asks a suffix when the default name is taken, then hands the normalised suffix on. */
function askSuffix(st: StoreValue, base: string, taken: (full: string) => boolean, blocked: ((full: string) => string | null) | null, go: (suffix: string) => void): void {
  askName({
    title: base + ' + ' + st.t('business.title'),
    placeholder: st.t('x96.shortName'),
    confirm: st.t('menu.save'),
    maxChars: SUFFIX_MAX_CHARS,
    allowEmpty: false,
    check: (text) => {
      const r = checkSuffix(text, { base, inUse: taken, blocked: blocked ?? undefined });
      return r.error ? st.t(r.error) : null;
    },
    onConfirm: (text) => {
      const r = checkSuffix(text, { base, inUse: taken });
      go(r.suffix);
      if (r.duplicate) st.warnDuplicate(st.t);
    },
  });
}

/** Adds a ready list with the sound and the done key; a refusal is shown. */
function addList(st: StoreValue, args: Parameters<typeof addSuggestedList>[1], onDone: (k: string) => void): void {
  let done = '';
  let refusal: { message: string } | undefined;
  st.update((s) => {
    const r = addSuggestedList(s, args);
    if ('refusal' in r) {
      refusal = r.refusal;
      return s;
    }
    done = r.done;
    return r.state;
  });
  if (refusal) return report(st, refusal);
  playSound('create');
  onDone(done);
}

function placeType(st: StoreValue, type: string, groupId: string, mode: FinanceMode | undefined, onDone: (k: string) => void): void {
  const base = st.t('defaultCategories.' + type);
  const add = (suffix?: string) => addList(st, { type, groupId, suffix, financeMode: mode }, onDone);
  if (!st.listNameInUse(base)) return add();
  setTimeout(() => askSuffix(st, base, (n) => st.listNameInUse(n), (n) => (st.listNameInGroups(n, [groupId]) ? 'names.sameCategory' : null), add), SHEET_DELAY);
}

/** A list type let go on a folder of the menu tree (or on one of its lists): the name is asked, then the list goes into that folder (beside that list). */
function dropType(st: StoreValue, type: string, groupId: string, onDone: (k: string) => void, beside?: { listId: string; after: boolean }): void {
  const block = addListBlock(st.state, type, groupId);
  if (block) return report(st, block);
  const base = st.t('defaultCategories.' + type);
  askName({
    title: st.t('x145b.dropNameTitle'),
    placeholder: base,
    initial: base,
    confirm: st.t('settings.add'),
    allowEmpty: true,
    onConfirm: (text) => addList(st, { type, groupId, name: text && text !== base ? text : undefined, beside }, onDone),
  });
}

/** Adds a folder kit (into a drawer when given), with the sound, the done key and the moved-in notice; a refusal is shown. */
function addKit(st: StoreValue, args: { kit: string; name?: string; suffix?: string; cabinetId?: string }, onDone: (k: string) => void): void {
  let refusal: { message: string; params?: Record<string, unknown> } | undefined;
  let doneKey = '';
  let id = '';
  st.update((s) => {
    const r = addSuggestedKit(s, args);
    if ('refusal' in r) {
      refusal = r.refusal;
      return s;
    }
    doneKey = r.done;
    id = r.id;
    return r.state;
  });
  if (refusal) return report(st, refusal);
  playSound('create');
  onDone(doneKey);
  const k = args.cabinetId ? st.store.getState().cabinets.find((x) => x.id === args.cabinetId) : undefined;
  const g = st.store.getState().groups.find((x) => x.id === id);
  if (k && g) st.notify(st.t('cabinets.movedIn', { group: st.groupName(g), name: k.name }), 'folder-outline');
}

/** A folder kit let go on a drawer (or, with none, outside the pane): the name is asked, then the folder is added there. */
function dropKit(st: StoreValue, kit: string, cabinetId: string | undefined, onDone: (k: string) => void): void {
  if (addKitBlock(st.state, kit)) return showAlert(st.t('business.maxTitle'), st.t('business.maxGroup', { max: MULTI_MAX }), [{ text: st.t('menu.ok') }]);
  const base = st.t('builtinGroups.' + kit + '.name');
  askName({
    title: st.t('x145b.dropNameTitle'),
    placeholder: base,
    initial: base,
    confirm: st.t('settings.add'),
    allowEmpty: true,
    onConfirm: (text) => addKit(st, { kit, name: text && text !== base ? text : undefined, cabinetId }, onDone),
  });
}

const drawerOf = (place: DropPlace) => ('drawer' in place ? place.drawer : undefined);

export function ReadyListsPart({ done, onDone, toGroup }: { done: (k: string) => boolean; onDone: (k: string) => void; toGroup?: string }) {
  const st = useStore();
  const types = readyListTypes();
  const start = (type: string, mode?: FinanceMode) => {
    const block = addListBlock(st.state, type, toGroup);
    if (block) return report(st, block);
    if (toGroup) return placeType(st, type, toGroup, mode, onDone);
    const name = st.t('defaultCategories.' + type);
    openSheet({
      title: st.t('settings.pickGroupTitle', { name }),
      info: st.t('settings.pickGroupHint'),
      rows: [
        ...folderChoices(st.state, type).map(({ group, block: b }) => ({
          label: st.groupName(group) + (b ? ' \u00b7 ' + st.t('settings.coursesFullTag') : ''),
          glyph: 'group',
          onPress: () => (b ? report(st, b) : placeType(st, type, group.id, mode, onDone)),
        })),
        { label: st.t('settings.newEmptyGroup'), glyph: 'add', onPress: () => ops.newFolder(st, undefined, (id) => setTimeout(() => placeType(st, type, id, mode, onDone), 450)) },
      ],
    });
  };
  const press = (type: string) => {
    if (typeInUse(st.state, type) >= MULTI_MAX) return showAlert(st.t('business.maxTitle'), st.t('business.maxList', { max: MULTI_MAX }), [{ text: st.t('menu.ok') }]);
    if (type !== ECON_TYPE) return start(type);
    openSheet({
      title: st.t('finance.chooseMode'),
      rows: FINANCE_MODES.map((m) => ({ label: st.t('finance.mode.' + m.mode), onPress: () => start(type, m.mode) })),
    });
  };
  return (
    <View role="list" aria-label={st.t('ready.lists')}>
      {types.map((r, i) => (
        <ReadyCard
          key={r.key}
          first={i === 0}
          glyph="list"
          title={st.t(r.title)}
          desc={st.t(r.desc)}
          inUse={typeInUse(st.state, r.key)}
          done={done(r.done)}
          onAdd={() => press(r.key)}
          dragOut={canDragType(r.key) ? readyOut(st, { list: r.key }, (place) => {
            const slot = folderSlot(place);
            if (slot) dropType(st, r.key, slot.folder, onDone, slot.beside);
          }) : undefined}
          onInUse={() => showAlert(st.t('x96.inUseTitle', { name: st.t(r.title) }), typeInUseRows(st.state, r.key).map((x) => inUseLine(st.groupName(st.state.groups.find((g) => g.id === x.groupId)!), x.count)).join('\n'), [{ text: st.t('menu.ok') }])}
        />
      ))}
    </View>
  );
}

export function ReadyGroupsPart({ done, onDone, toCabinet }: { done: (k: string) => boolean; onDone: (k: string) => void; toCabinet?: string }) {
  const st = useStore();
  const add = (kit: string, suffix: string) => addKit(st, { kit, suffix, cabinetId: toCabinet }, onDone);
  return (
    <View role="list" aria-label={st.t('ready.kits')}>
      <ReadyCard first glyph="group" title={st.t('builtinGroups.empty.name')} desc={st.t('builtinGroups.empty.desc')} inUse={kitInUse(st.state, 'mine')}
        done={done('grp:empty')} onAdd={() => ops.newFolder(st, toCabinet, () => onDone('grp:empty'))}
        dragOut={readyOut(st, { kit: 'empty' }, (place) => ops.newFolder(st, drawerOf(place), () => onDone('grp:empty')),
          (x, y) => outsidePane(x, y) && ops.newFolder(st, undefined, () => onDone('grp:empty')))} />
      {readyKits().map((k) => (
        <ReadyCard
          key={k.key}
          glyph="group"
          title={st.t(k.title)}
          desc={st.t(k.desc)}
          inUse={kitInUse(st.state, k.key)}
          done={done(k.done)}
          onAdd={() => {
            if (kitInUse(st.state, k.key) >= MULTI_MAX) return showAlert(st.t('business.maxTitle'), st.t('business.maxGroup', { max: MULTI_MAX }), [{ text: st.t('menu.ok') }]);
            const base = st.t(k.title);
            askSuffix(st, base, (n) => st.groupNameInUse(n), null, (suffix) => add(k.key, suffix));
          }}
          dragOut={readyOut(st, { kit: k.key }, (place) => dropKit(st, k.key, drawerOf(place), onDone), (x, y) => outsidePane(x, y) && dropKit(st, k.key, undefined, onDone))}
        />
      ))}
    </View>
  );
}

export function ReadyCoresPart({ done, onDone }: { done: (k: string) => boolean; onDone: (k: string) => void }) {
  const st = useStore();
  const plain = (st.state.cores ?? []).filter((c) => !isAcctCore(c) && !c.archivedAt).length;
  return (
    <View role="list" aria-label={st.t('x149a.title')}>
      {(['business', 'home'] as const).map((mode) => (
        <ReadyCard
          key={mode}
          first={mode === 'business'}
          glyph="core"
          title={acctText(st.t, 'coreType', mode)}
          desc={acctText(st.t, 'readyDesc', mode) + '\n\n' + st.t('x17acct.disclaimer')}
          inUse={acctCores(st.state).filter((c) => (acctOf(c)?.mode === 'home') === (mode === 'home')).length}
          onAdd={() => tryNewAcct(st.t, st.state, mode)}
        />
      ))}
      <ReadyCard glyph="core" title={st.t('x17acct.emptyCore')} desc={st.t('x149a.info')} inUse={plain} done={done('core:empty')} onAdd={() => ops.newCore(st, () => onDone('core:empty'))} />
    </View>
  );
}

export function ReadyScreen() {
  const st = useStore();
  const p = useParams();
  const [doneKeys, setDone] = useState<string[]>([]);
  const done = (k: string) => doneKeys.includes(k);
  const onDone = (k: string) => setDone((d) => (d.includes(k) ? d : [...d, k]));
  return (
    <PlaceScreen back title={st.t('ready.title')} info={st.t('ready.info')}>
      <SectionTitle text={st.t('ready.kits')} />
      <ReadyGroupsPart done={done} onDone={onDone} toCabinet={p.cabinet} />
      <SectionTitle text={st.t('ready.lists')} />
      <ReadyListsPart done={done} onDone={onDone} toGroup={p.group} />
      <SectionTitle text={st.t('x149a.title')} />
      <ReadyCoresPart done={done} onDone={onDone} />
    </PlaceScreen>
  );
}
