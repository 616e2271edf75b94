// Small drawing pieces the organizer's places share: buttons, cards, the screen
// frame, an options sheet and a name dialog, drawn with plain primitives.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { FlatList, Modal, Pressable, ScrollView, Text, TextInput, View } from 'react-native';
import { nav } from '../../wide/nav';
import { useWide } from '../../wide/hooks';
import { setHeaderOpener } from '../../kit/frame/actions';
import type { Tab } from '../../wide/constants';
import { useStore } from '../../store/store';
import { showAlert } from '../../alerts/queue';
import { shadeOf } from '../../theme/palette';
import { ScreenFrame, Archive, CabinetKindIcon, CoreBadge, GroupKindIcon, HistoryIcon, Icon, ListPageIcon, ScanBoldIcon, TaskSpiralIcon, hasIcon, type IconName } from '../../kit';
import { MenuFocusFrame } from './MenuFocusFrame';
import { NewListSheet } from '../../organizer/ui/lists/NewListSheet';
import { NewTaskPopup } from '../../organizer/ui/tasks/NewTaskPopup';
import { openAddNewMenu } from './AddNewMenu';
import { dragSourceProps, dropTargetProps, type DragPayload, type DropHandler } from './drag';

const ICONS: Record<string, IconName> = {
  add: 'add', options: 'ellipsis-horizontal', info: 'information-circle-outline', star: 'star', starOff: 'star-outline', back: 'chevron-back',
  close: 'close', card: 'id-card', done: 'checkmark-done', search: 'search', trash: 'trash-outline', instant: 'flash', files: 'document-outline',
  calendar: 'calendar-outline', clock: 'alarm-outline', journal: 'book-outline', mail: 'mail-outline', cash: 'cash-outline', bell: 'notifications-outline',
  repeat: 'repeat', calc: 'calculator-outline', pin: 'pin', share: 'share-social', exit: 'exit', open: 'chevron-down', shut: 'chevron-forward', record: 'radio-button-on', work: 'desktop', copy: 'copy-outline',
};

/** One glyph of the places by its role name: the kit's drawn glyphs or an icon of the set. */
export function Glyph({ of: name, size = 18, color = '#FFFFFF' }: { of: string; size?: number; color?: string }) {
  const p = { size, color };
  switch (name) {
    case 'core': return <CoreBadge size={size} color={color} />;
    case 'cabinet': return <CabinetKindIcon {...p} />;
    case 'group':
    case 'folderInstant': return <GroupKindIcon {...p} />;
    case 'list': return <ListPageIcon {...p} />;
    case 'task': return <TaskSpiralIcon {...p} />;
    case 'history': return <HistoryIcon {...p} />;
    case 'archive': return <Archive {...p} />;
    case 'scanner': return <ScanBoldIcon {...p} />;
  }
  const icon = ICONS[name];
  if (icon && hasIcon(icon)) return <Icon name={icon} size={size} color={color} />;
  return <Text aria-hidden style={{ fontSize: size, color }}>{'\u2022'}</Text>;
}

export interface BtnProps {
  label: string;
  onPress: () => void;
  glyph?: string;
  text?: string;
  color?: string;
  bg?: string;
  disabled?: boolean;
  small?: boolean;
}

/** The fill of a colour key. */
export const hex = (key: string | null | undefined) => shadeOf(key).main;

/** A pressable with an accessible name that doubles as its hover tip. */
export function Btn({ label, onPress, glyph, text, color = '#1F2937', bg = 'transparent', disabled, small }: BtnProps) {
  return (
    <Pressable
      onPress={disabled ? undefined : onPress}
      accessibilityRole="button"
      aria-label={label}
      aria-disabled={disabled || undefined}
      title={label}
      style={{
        flexDirection: 'row', alignItems: 'center', gap: 6, backgroundColor: bg, borderRadius: 10,
        paddingVertical: small ? 4 : 7, paddingHorizontal: small ? 7 : 11, opacity: disabled ? 0.45 : 1,
      }}
    >
      {glyph ? <Glyph of={glyph} size={small ? 15 : 18} color={color} /> : null}
      {text ? <Text style={{ color, fontSize: small ? 13 : 15, fontWeight: '600' }}>{text}</Text> : null}
    </Pressable>
  );
}

export interface CardProps {
  label: string;
  name: string;
  glyph: string;
  /** The glyph's own colour, where it differs from the card's ink. */
  glyphColor?: string;
  color: string;
  count?: string;
  starred?: boolean;
  marked?: 'self' | 'ancestor' | null;
  note?: string;
  onPress?: () => void;
  onOptions?: () => void;
  optionsLabel?: string;
  drag?: DragPayload;
  drop?: { key: string; accepts: DragPayload['kind'][]; onDrop: DropHandler };
  children?: ReactNode;
  compact?: boolean;
}

/** One card of the hierarchy: glyph, name, count, star and the options button. */
export function Card(p: CardProps) {
  const { t } = useStore();
  const shade = shadeOf(p.color);
  const frame = p.marked ? { borderWidth: 3, borderColor: '#F5C518' } : { borderWidth: 3, borderColor: 'transparent' };
  return (
    <View
      {...(p.drop ? dropTargetProps(p.drop.key, p.drop.accepts, p.drop.onDrop) : {})}
      style={{ borderRadius: 14, backgroundColor: shade.main, marginVertical: 2, ...frame }}
    >
      <View style={{ flexDirection: 'row', alignItems: 'center' }} {...(p.drag ? dragSourceProps(p.drag) : {})}>
        <Pressable
          onPress={p.onPress}
          accessibilityRole="button"
          aria-label={p.label}
          title={p.label}
          style={{ flex: 1, flexDirection: 'row', alignItems: 'center', gap: 10, paddingVertical: p.compact ? 8 : 12, paddingHorizontal: 12 }}
        >
          <View style={{ width: 34, height: 34, borderRadius: 10, backgroundColor: 'rgba(255,255,255,0.22)', alignItems: 'center', justifyContent: 'center' }}>
            <Glyph of={p.glyph} size={19} color={p.marked ? '#B45309' : p.glyphColor ?? shade.text} />
          </View>
          <View style={{ flex: 1, minWidth: 0 }}>
            <Text numberOfLines={1} style={{ color: p.marked === 'self' ? '#B45309' : shade.text, fontSize: 16, fontWeight: '700' }}>
              {p.name}
            </Text>
            {p.note ? <Text numberOfLines={1} style={{ color: shade.text, opacity: 0.8, fontSize: 12 }}>{p.note}</Text> : null}
          </View>
          {p.starred ? <Glyph of="star" size={14} color="#F5C518" /> : null}
          {p.count ? <Text style={{ color: shade.text, fontSize: 14, fontWeight: '600' }}>{p.count}</Text> : null}
        </Pressable>
        {p.onOptions ? <Btn label={p.optionsLabel ?? t('menu.options')} glyph="options" color={shade.text} onPress={p.onOptions} /> : null}
      </View>
      {p.children ? <View style={{ paddingBottom: 6, paddingHorizontal: 8 }}>{p.children}</View> : null}
    </View>
  );
}

export interface ScreenProps {
  title: string;
  /** The tab key for the five tab screens (the side menu and pane come with it in a wide window). */
  tab?: Tab;
  badge?: string;
  badgeTip?: string;
  color?: string;
  info?: string;
  back?: boolean;
  buttons?: ReactNode;
  children?: ReactNode;
  scroll?: boolean;
  subtitle?: string;
  brand?: boolean;
}

/** A place's frame: the shell's screen frame with title, badge, buttons and information. */
export function PlaceScreen({ title, subtitle, brand, tab, badge, badgeTip, color, info, back, buttons, children, scroll = true }: ScreenProps) {
  const n = badge !== undefined && /^\d+$/.test(badge) ? Number(badge) : null;
  const wide = useWide();
  const st = useStore();
  // A tab in a wide window draws the shell's bar on top; its own title row opens the menu column.
  const titleRow = tab && wide && !brand ? (
    <View style={{ flexDirection: 'row', alignItems: 'center', gap: 6 }}>
      <Text role="heading" numberOfLines={1} style={{ flex: 1, fontSize: 20, fontWeight: '800', color: shadeOf(color ?? st.appColor).ink }}>
        {title}{badge ? '  ' + badge : ''}
      </Text>
      {buttons}
      {info ? <Btn label={st.t('settings.moreInfo')} glyph="info" color="#111111" onPress={() => showAlert(title, info, [{ text: st.t('menu.ok') }])} /> : null}
    </View>
  ) : null;
  return (
    <ScreenFrame
      tab={tab}
      title={title}
      subtitle={subtitle}
      brand={brand}
      back={back}
      color={color}
      info={info}
      scrollEnabled={scroll}
      gap={6}
      badgeCount={n !== null ? { n, tip: badgeTip ?? badge! } : undefined}
      badge={n === null && badge ? <Text aria-label={badgeTip ?? badge} style={{ fontSize: 13, fontWeight: '700' }}>{badge}</Text> : undefined}
      right={buttons ? <View style={{ flexDirection: 'row', alignItems: 'center', gap: 2 }}>{buttons}</View> : undefined}
    >
      {tab ? <MenuFocusFrame tab={tab}>{titleRow}{children}</MenuFocusFrame> : children}
      <PlaceHosts />
    </ScreenFrame>
  );
}

export function Empty({ text }: { text: string }) {
  return <Text style={{ color: '#6B7280', fontSize: 15, textAlign: 'center', paddingVertical: 24 }}>{text}</Text>;
}

export function SectionTitle({ text }: { text: string }) {
  return <Text role="heading" aria-level={2} style={{ color: '#374151', fontSize: 15, fontWeight: '800', marginTop: 10 }}>{text}</Text>;
}

export interface SheetRow {
  label: string;
  glyph?: string;
  onPress?: () => void;
  note?: boolean;
  marked?: boolean;
  checked?: boolean;
}

export interface SheetSpec {
  title: string;
  info?: string;
  header?: { label: string; onPress: () => void };
  rows: SheetRow[];
}

let openSheetFn: ((s: SheetSpec | null) => void) | null = null;

// Several screens may be mounted at once (tab and pane): only the first mounted host draws.
const mounted: number[] = [];
let nextHost = 1;
function useFirstHost(): boolean {
  const [id] = useState(() => nextHost++);
  const [, bump] = useState(0);
  useEffect(() => {
    mounted.push(id);
    const others = () => bump((n) => n + 1);
    hostWatchers.add(others);
    for (const fn of hostWatchers) fn();
    return () => {
      mounted.splice(mounted.indexOf(id), 1);
      hostWatchers.delete(others);
      for (const fn of hostWatchers) fn();
    };
  }, [id]);
  return mounted[0] === id;
}
const hostWatchers = new Set<() => void>();

type Ask = { kind: 'list'; groupId?: string } | { kind: 'task'; listId?: string } | null;
let askFn: ((a: Ask) => void) | null = null;
/** Opens the new-list sheet, preset to a folder or to none (the Instant Folder). */
export const openNewList = (groupId?: string) => askFn?.({ kind: 'list', groupId });
/** Opens the new-task popup with a choice of place. */
export const openNewTask = (listId?: string) => askFn?.({ kind: 'task', listId });

function CreateHosts() {
  const [ask, setAsk] = useState<Ask>(null);
  useEffect(() => {
    askFn = setAsk;
    return () => {
      if (askFn === setAsk) askFn = null;
    };
  }, []);
  return (
    <>
      {ask?.kind === 'list' ? <NewListSheet groupId={ask.groupId} onClose={() => setAsk(null)} /> : null}
      <NewTaskPopup visible={ask?.kind === 'task'} placeable listId={ask?.kind === 'task' ? ask.listId : undefined} onClose={() => setAsk(null)} />
    </>
  );
}

/** The sheet and name dialog, drawn once for all the places on screen. */
export function PlaceHosts() {
  const first = useFirstHost();
  const st = useStore();
  useEffect(() => {
    if (!first) return;
    setHeaderOpener('addNew', () => openAddNewMenu(st));
  }, [first, st]);
  return first ? (
    <>
      <SheetHost />
      <NameAskHost />
      <CreateHosts />
    </>
  ) : null;
}

/** Opens an options sheet; every row closes it and runs 400 ms later. */
export function openSheet(spec: SheetSpec): void {
  openSheetFn?.(spec);
}

export const SHEET_DELAY = 400;

export function SheetHost() {
  const [spec, setSpec] = useState<SheetSpec | null>(null);
  const { t } = useStore();
  useEffect(() => {
    openSheetFn = setSpec;
    return () => {
      if (openSheetFn === setSpec) openSheetFn = null;
    };
  }, []);
  if (!spec) return null;
  const run = (fn?: () => void) => {
    setSpec(null);
    if (fn) setTimeout(fn, SHEET_DELAY);
  };
  return (
    <Modal transparent visible onRequestClose={() => setSpec(null)}>
      <Pressable aria-label={t('menu.cancel')} onPress={() => setSpec(null)} style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.35)', justifyContent: 'center', alignItems: 'center' }}>
        <Pressable role="dialog" aria-label={spec.title} onPress={() => undefined} style={{ width: 360, maxWidth: '92%', maxHeight: '85%', backgroundColor: '#FFFFFF', borderRadius: 16, padding: 14, gap: 4 }}>
          <View style={{ flexDirection: 'row', alignItems: 'center', gap: 6 }}>
            <Text role="heading" numberOfLines={2} style={{ flex: 1, fontSize: 18, fontWeight: '800', color: '#111827' }}>{spec.title}</Text>
            {spec.header ? <Btn label={spec.header.label} text={spec.header.label} small onPress={() => run(spec.header!.onPress)} /> : null}
            <Btn label={t('task.close')} glyph="close" onPress={() => setSpec(null)} />
          </View>
          {spec.info ? <Text style={{ color: '#6B7280', fontSize: 13 }}>{spec.info}</Text> : null}
          <ScrollView>
            {spec.rows.map((r, i) =>
              r.note ? (
                <Text key={i} style={{ color: '#6B7280', fontSize: 13, paddingVertical: 6 }}>{r.label}</Text>
              ) : (
                <Pressable
                  key={i}
                  accessibilityRole={r.checked === undefined ? 'button' : 'checkbox'}
                  aria-checked={r.checked}
                  aria-label={r.label}
                  title={r.label}
                  onPress={() => (r.checked === undefined ? run(r.onPress) : r.onPress?.())}
                  style={{ flexDirection: 'row', alignItems: 'center', gap: 10, paddingVertical: 10, borderTopWidth: i ? 1 : 0, borderColor: '#EEF0F3' }}
                >
                  {r.checked !== undefined ? <Text style={{ fontSize: 16, width: 20 }}>{r.checked ? '\u2611' : '\u2610'}</Text> : r.glyph ? <Glyph of={r.glyph} color="#374151" /> : null}
                  <Text style={{ flex: 1, fontSize: 16, color: '#111827', fontWeight: r.marked ? '800' : '500' }}>{r.label}</Text>
                  {r.marked ? <Glyph of="done" color="#16A34A" /> : null}
                </Pressable>
              ),
            )}
          </ScrollView>
        </Pressable>
      </Pressable>
    </Modal>
  );
}

export interface NameAskSpec {
  title: string;
  initial?: string;
  placeholder?: string;
  confirm: string;
  maxChars?: number;
  allowEmpty?: boolean;
  /** An error text, or null when the name may be saved. */
  check?: (name: string) => string | null;
  /** Items chosen along with the name (a new folder's lists), as check boxes under the field. */
  picks?: PickSpec;
  onConfirm: (name: string, picked: string[]) => void;
}

export interface PickItem { id: string; label: string }

export interface PickSpec {
  title: string;
  /** Shown instead of the boxes when there is nothing to choose. */
  empty: string;
  items: PickItem[];
  /** Whether `id` may join the chosen ones; false when refused (the refusal is shown by the caller). */
  canAdd?: (id: string, chosen: string[]) => boolean;
}

let openNameFn: ((s: NameAskSpec | null) => void) | null = null;

/** Asks for a name in a small dialog. */
export function askName(spec: NameAskSpec): void {
  openNameFn?.(spec);
}

export function NameAskHost() {
  const [spec, setSpec] = useState<NameAskSpec | null>(null);
  const [text, setText] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [picked, setPicked] = useState<string[]>([]);
  const input = useRef<{ focus(): void; blur(): void } | null>(null);
  const { t } = useStore();
  useEffect(() => {
    openNameFn = (s) => {
      setSpec(s);
      setText(s?.initial ?? '');
      setError(null);
      setPicked([]);
    };
    return () => {
      openNameFn = null;
    };
  }, []);
  useEffect(() => {
    if (spec) setTimeout(() => input.current?.focus(), 50);
  }, [spec]);
  if (!spec) return null;
  const save = () => {
    const name = text.replace(/\s+/g, ' ').trim();
    if (!name && !spec.allowEmpty) return;
    const err = spec.check?.(name) ?? null;
    if (err) {
      setError(err);
      return;
    }
    setSpec(null);
    spec.onConfirm(name, picked);
  };
  const toggle = (id: string) => {
    if (picked.includes(id)) setPicked(picked.filter((x) => x !== id));
    else if (spec.picks?.canAdd?.(id, picked) ?? true) setPicked([...picked, id]);
  };
  return (
    <Modal transparent visible onRequestClose={() => setSpec(null)}>
      <View style={{ flex: 1, backgroundColor: 'rgba(0,0,0,0.35)', justifyContent: 'center', alignItems: 'center' }}>
        <View role="dialog" aria-label={spec.title} style={{ width: 360, maxWidth: '92%', backgroundColor: '#FFFFFF', borderRadius: 16, padding: 16, gap: 10 }}>
          <Text role="heading" style={{ fontSize: 18, fontWeight: '800', color: '#111827' }}>{spec.title}</Text>
          <TextInput
            ref={input}
            value={text}
            onChangeText={(v: string) => {
              setText(spec.maxChars ? v.slice(0, spec.maxChars) : v);
              setError(null);
            }}
            onSubmitEditing={save}
            placeholder={spec.placeholder}
            aria-label={spec.placeholder ?? spec.title}
            maxLength={spec.maxChars}
            style={{ borderWidth: 1, borderColor: error ? '#DC2626' : '#D1D5DB', borderRadius: 10, padding: 10, fontSize: 16 }}
          />
          {error ? <Text role="alert" style={{ color: '#DC2626', fontSize: 13 }}>{error}</Text> : null}
          {spec.picks ? <PickBoxes spec={spec.picks} picked={picked} onToggle={toggle} /> : null}
          <View style={{ flexDirection: 'row', justifyContent: 'flex-end', gap: 8 }}>
            <Btn label={t('menu.cancel')} text={t('menu.cancel')} onPress={() => setSpec(null)} />
            <Btn label={spec.confirm} text={spec.confirm} color="#FFFFFF" bg="#2563EB" onPress={save} disabled={!text.trim() && !spec.allowEmpty} />
          </View>
        </View>
      </View>
    </Modal>
  );
}

const PICK_ROW = 40;

function PickBoxes({ spec, picked, onToggle }: { spec: PickSpec; picked: string[]; onToggle: (id: string) => void }) {
  return (
    <View style={{ gap: 4 }}>
      <Text style={{ color: '#374151', fontSize: 14, fontWeight: '700' }}>{spec.title}</Text>
      {spec.items.length ? (
        <FlatList
          data={spec.items}
          keyExtractor={(it: PickItem) => it.id}
          style={{ maxHeight: PICK_ROW * 6 }}
          getItemLayout={(_: unknown, i: number) => ({ length: PICK_ROW, offset: PICK_ROW * i, index: i })}
          renderItem={({ item }: { item: PickItem }) => {
            const on = picked.includes(item.id);
            return (
              <Pressable
                accessibilityRole="checkbox"
                aria-checked={on}
                aria-label={item.label}
                title={item.label}
                onPress={() => onToggle(item.id)}
                style={{ height: PICK_ROW, flexDirection: 'row', alignItems: 'center', gap: 10 }}
              >
                <Text style={{ fontSize: 16, width: 20 }}>{on ? '\u2611' : '\u2610'}</Text>
                <Text numberOfLines={1} style={{ flex: 1, fontSize: 15, color: '#111827' }}>{item.label}</Text>
              </Pressable>
            );
          }}
        />
      ) : (
        <Text style={{ color: '#6B7280', fontSize: 13 }}>{spec.empty}</Text>
      )}
    </View>
  );
}

/** A confirmation with cancel and one action. */
export function confirm(title: string, body: string, cancel: string, ok: string, onOk: () => void, delay = 0): void {
  const raise = () => showAlert(title, body, [{ text: cancel, style: 'cancel' }, { text: ok, style: 'destructive', onPress: onOk }]);
  if (delay) setTimeout(raise, delay);
  else raise();
}

/** Opens a place. */
export const go = (path: string) => nav.push(path);
