// Item glyphs by name: the drawn glyphs first, then the icon sets.
import type { ReactElement } from 'react';
import { View } from 'react-native';
import { listIconName, WANDERING_ICON } from '../../organizer/lists';
import type { Category } from '../../store/types';
import { useStarColor } from '../../theme/marks';
import { filledName, hasIcon, Icon } from '../icons/Icon';
import { Archive } from './archive';
import { CoreBadge } from './core';
import { CabinetKindIcon } from './drawer';
import { GroupKindIcon } from './folder';
import { FourRingsIcon } from './fourRings';
import { GlyphSvg } from './GlyphSvg';
import { FileCheckIcon, HistoryIcon, ScanBoldIcon } from './lines';
import { TaskSpiralIcon } from './taskSpiral';
import { TYPE_GLYPHS } from './typeGlyphs';

export const TYPE_ICON_NAMES = { purchase: 'cart', shopping: 'bag-handle-outline', patient: 'heart-circle', client: 'id-card', lead: 'funnel' } as const;

export const SMART_ICON = {
  client: 'person', newClient: 'person-add', lead: 'call', newLead: 'call-outline', patient: 'pulse', newPatient: 'pulse-outline',
  supplier: 'business', newSupplier: 'business-outline', accounting: 'tl-accounting', newAccounting: 'tl-accounting-new',
} as const;
export type SmartKind = keyof typeof SMART_ICON;

export const CARD_PERSON_ICONS: readonly string[] = [SMART_ICON.client, SMART_ICON.newClient, SMART_ICON.lead, SMART_ICON.newLead];
export const SMART_KIND_ICON = 'id-card';
export const RECURRING_BLUE = '#3A9AD9';

/** The colour of holes and marks drawn inside a filled glyph of this colour. */
export function holeOn(colour: string): string {
  const m = /^#?([0-9a-f]{6})$/i.exec(colour.trim());
  if (!m) return /^(#fff|#ffffff|white)$/i.test(colour.trim()) ? '#111111' : '#FFFFFF';
  const n = parseInt(m[1], 16);
  const luma = 0.2126 * ((n >> 16) & 255) + 0.7152 * ((n >> 8) & 255) + 0.0722 * (n & 255);
  return luma > 200 || m[1].toUpperCase() === 'FFFFFF' ? '#111111' : '#FFFFFF';
}

type Draw = (size: number, color: string, filled: boolean) => ReactElement;

/** A rounded box 0.8 of the size high with "123" in it. */
function Box123({ size, color, filled }: { size: number; color: string; filled: boolean }) {
  const h = 0.8 * size;
  const sw = Math.max(1, size / 14);
  return (
    <GlyphSvg width={size} height={size}>
      <rect x={sw / 2} y={(size - h) / 2 + sw / 2} width={size - sw} height={h - sw} rx={size * 0.18}
        fill={filled ? color : 'none'} stroke={color} strokeWidth={sw} />
      <text x={size / 2} y={size / 2} fontSize={0.4 * size} fontWeight={800} textAnchor="middle" dominantBaseline="central"
        fill={filled ? holeOn(color) : color} fontFamily="system-ui, sans-serif">123</text>
    </GlyphSvg>
  );
}

/** The accounting card: a ledger page with rows, and a plus for a new one. */
function AccountingGlyph({ size, color, isNew }: { size: number; color: string; isNew: boolean }) {
  return (
    <GlyphSvg width={size} height={size} viewBox="0 0 24 24">
      <g fill="none" stroke={color} strokeWidth={1.9} strokeLinecap="round" strokeLinejoin="round">
        <rect x={4} y={2.5} width={14} height={19} rx={2.2} />
        <path d="M7.5 7.5h7M7.5 11.5h7M7.5 15.5h3.5" />
        {isNew ? <path d="M18 13.5v7M14.5 17h7" strokeWidth={2.4} stroke={color} /> : <path d="M13.5 15.5h1" />}
      </g>
    </GlyphSvg>
  );
}

const DRAWN: Readonly<Record<string, Draw>> = {
  core: (s, c) => <CoreBadge size={s} color={c} letters={holeOn(c)} />,
  folder: (s, c) => <CabinetKindIcon size={s} color={c} />,
  'folder-outline': (s, c) => <CabinetKindIcon size={s} color={c} />,
  albums: (s, c) => <GroupKindIcon size={s} color={c} />,
  'albums-outline': (s, c) => <GroupKindIcon size={s} color={c} />,
  recurring: (s, c) => <Icon name="repeat" size={s} color={c} />,
  'scan-bold': (s, c) => <ScanBoldIcon size={s} color={c} />,
  'file-question': (s, c) => <FileCheckIcon size={s} color={c} />,
  history: (s, c) => <HistoryIcon size={s} color={c} />,
  archive: (s, c) => <Archive size={s} color={c} />,
  business: (s, c) => <Icon name="handshake-outline" size={s} color={c} />,
  'business-outline': (s, c) => <Icon name="handshake-outline" size={s} color={c} />,
  'tl-accounting': (s, c) => <AccountingGlyph size={s} color={c} isNew={false} />,
  'tl-accounting-new': (s, c) => <AccountingGlyph size={s} color={c} isNew />,
  '123': (s, c, f) => <Box123 size={s} color={c} filled={f} />,
  task: (s, c) => <TaskSpiralIcon size={s} color={c} />,
  [WANDERING_ICON]: (s, c, f) => <ListPageIcon size={s} color={c} filled={f} />,
  ...Object.fromEntries(Object.entries(TYPE_GLYPHS).map(([n, d]) => [n, (s: number, c: string) => d(s, c, holeOn(c))])),
};

/** Each smart-card glyph name with its drawing. */
export const SMART_DRAWN: Readonly<Record<string, Draw>> = Object.fromEntries(Object.values(SMART_ICON).map((n) => [n, DRAWN[n]]));

/** The drawn glyph of a name, if it has one. */
export function drawnTypeIcon(name: string): Draw | null {
  return Object.prototype.hasOwnProperty.call(DRAWN, name) ? DRAWN[name] : null;
}

/** Whether a name draws as something: a drawn glyph or a glyph the page carries. */
export function canDrawIcon(name: string): boolean {
  return !!drawnTypeIcon(name) || hasIcon(name);
}

const KIND_GLYPHS = new Set(['core', 'business', 'business-outline', 'folder', 'folder-outline', 'albums', 'albums-outline']);

/** The drawn glyph for the names that stand for the program's own kinds; null for other names. */
export function kindGlyph(name: string, size: number, colour: string): ReactElement | null {
  return KIND_GLYPHS.has(name) ? DRAWN[name](size, colour, false) : null;
}

export interface TypeIconProps {
  name: string;
  size?: number;
  color?: string;
  filled?: boolean;
}

export function TypeIcon({ name, size = 24, color = '#111111', filled = false }: TypeIconProps) {
  const drawn = drawnTypeIcon(name);
  if (drawn) return drawn(size, color, filled);
  const font = filled ? filledName(name) : name;
  if (!hasIcon(font)) {
    // Never shown as text: an unknown name keeps its space and draws nothing.
    return <View aria-hidden style={{ width: size, height: size }} />;
  }
  return <Icon name={font} size={size} color={color} />;
}

const SINGLE_PERSON: Readonly<Record<string, string>> = { newClient: SMART_ICON.client, newLead: SMART_ICON.lead, newPatient: SMART_ICON.patient };

/** The glyph name of a list: its own icon, the repeat glyph, a single card's person, or its type's icon. */
export function listGlyphName(category: Category | null | undefined): string {
  if (category?.customIcon) return category.customIcon;
  if (category?.recurring) return 'recurring';
  if (category?.defaultKey && SINGLE_PERSON[category.defaultKey]) return SINGLE_PERSON[category.defaultKey];
  return listIconName(category);
}

export function ListIcon({ category, size = 24, color = '#111111', filled }: { category: Category | null | undefined; size?: number; color?: string; filled?: boolean }) {
  const name = listGlyphName(category);
  const recurringBlue = name === 'recurring' && !category?.customIcon;
  return <TypeIcon name={name} size={size} color={recurringBlue ? RECURRING_BLUE : color} filled={filled} />;
}

/** The loose-lists page glyph: a reader page on white (the page sits above its positioned backing). */
export function ListPageIcon({ size = 24, color = '#111111', filled }: { size?: number; color?: string; filled?: boolean }) {
  return (
    <View style={{ width: size, height: size }}>
      <View style={{ position: 'absolute', top: size * 0.07, bottom: size * 0.07, left: size * 0.17, right: size * 0.17, borderRadius: size * 0.12, backgroundColor: '#FFFFFF' }} />
      <View>
        <Icon name={filled ? 'reader' : 'reader-outline'} size={size} color={color} />
      </View>
    </View>
  );
}

export type ItemKind = 'cabinet' | 'group' | 'task' | 'smart' | 'list' | string;

export function KindIcon({ kind, size = 24, color = '#111111', label, filled }: { kind: ItemKind; size?: number; color?: string; label?: string; filled?: boolean }) {
  let glyph: ReactElement;
  if (kind === 'cabinet') glyph = <CabinetKindIcon size={size} color={color} accessibilityLabel={label} />;
  else if (kind === 'group') glyph = <GroupKindIcon size={size} color={color} accessibilityLabel={label} />;
  else if (kind === 'task') glyph = <TaskSpiralIcon size={size} color={color} accessibilityLabel={label} />;
  else if (kind === 'smart') glyph = <Icon name={SMART_KIND_ICON} size={size} color={color} accessibilityLabel={label} />;
  else glyph = <Icon name={filled ? 'list' : 'list-outline'} size={size} color={color} accessibilityLabel={label} />;
  return glyph;
}

/** The smart-card glyph name of a list key. */
export function cardIconName(listKey: string | null | undefined, isNew: boolean): string {
  const kind: SmartKind =
    listKey === 'clients' || listKey === 'newClient' ? 'client'
      : listKey === 'leads' || listKey === 'newLead' ? 'lead'
        : listKey === 'patients' || listKey === 'newPatient' ? 'patient'
          : listKey === 'suppliers' ? 'supplier'
            : 'accounting';
  if (!isNew) return SMART_ICON[kind];
  return SMART_ICON[('new' + kind[0].toUpperCase() + kind.slice(1)) as SmartKind];
}

export type FavType = 'tasks' | 'all' | 'lists' | 'cores' | 'groups' | 'cabinets';

export function FavTypeIcon({ type, size = 22, label, selected, colorful, color = '#111111' }: {
  type: FavType | string; size?: number; label?: string; selected?: boolean; colorful?: boolean; color?: string;
}) {
  const star = useStarColor();
  if (type === 'tasks') return <TaskSpiralIcon size={size} color={color} accessibilityLabel={label} />;
  if (type === 'all') return <FourRingsIcon size={size} accessibilityLabel={label} colorful={colorful ?? true} color={color} selectedColor={selected ? star : undefined} />;
  if (type === 'lists') return <Icon name="list" size={size} color={color} accessibilityLabel={label} />;
  if (type === 'cores') return <CoreBadge size={size} color={color} letters={holeOn(color)} accessibilityLabel={label} />;
  if (type === 'groups') return <GroupKindIcon size={size} color={color} accessibilityLabel={label} />;
  return <CabinetKindIcon size={size} color={color} accessibilityLabel={label} />;
}
