// Every item glyph and a sample of icons, for the browser check of how they draw.
import type { ReactNode } from 'react';
import { Text, View } from 'react-native';
import {
  Archive, ArchiveDown, ArchiveRestore, ArchiveX, BoldIcon, CabinetBadgeIcon, CabinetKindIcon, CoreBadge, FavTypeIcon, FileCheckIcon,
  FitText, FourRingsIcon, GroupBadgeIcon, GroupKindIcon, HeadText, HistoryIcon, Icon, ION_NAMES, KindIcon, ListPageIcon, MagnetIcon,
  MDI_NAMES, SMART_ICON, TYPE_ICON_NAMES, ScanBoldIcon, ScrollModeIcon, ShortText, StraightMagnetIcon, TaskSpiralIcon, TypeIcon,
} from '../../lib/kit';

const INK = '#16213F';

function Cell({ label, children }: { label: string; children: ReactNode }) {
  return (
    <View style={{ width: 92, alignItems: 'center', gap: 4, padding: 4 }}>
      <View style={{ height: 48, justifyContent: 'center', alignItems: 'center' }}>{children}</View>
      <Text style={{ fontSize: 10, color: '#555' }}>{label}</Text>
    </View>
  );
}

export default function GlyphGallery() {
  const drawn: [string, ReactNode][] = [
    ['drawer', <CabinetKindIcon size={36} color={INK} />],
    ['drawer badge', <CabinetBadgeIcon size={36} color="#3D86D4"><View style={{ position: 'absolute', top: 0, right: 0, width: 10, height: 10, borderRadius: 5, backgroundColor: '#D64545' }} /></CabinetBadgeIcon>],
    ['core', <CoreBadge size={36} />],
    ['built-in core', <CoreBadge size={36} builtin />],
    ['folder', <GroupKindIcon size={36} color={INK} />],
    ['folder badge', <GroupBadgeIcon size={36} color="#3AA56C" />],
    ['task', <TaskSpiralIcon size={36} color={INK} />],
    ['rings', <FourRingsIcon size={36} colorful />],
    ['rings plain', <FourRingsIcon size={36} color={INK} />],
    ['rings selected', <FourRingsIcon size={36} selectedColor="#2EAD5B" />],
    ['archive', <Archive size={36} color={INK} />],
    ['archive down', <ArchiveDown size={36} color={INK} />],
    ['restore', <ArchiveRestore size={36} color={INK} />],
    ['archive x', <ArchiveX size={36} color={INK} />],
    ['file check', <FileCheckIcon size={36} color={INK} />],
    ['history', <HistoryIcon size={36} color={INK} />],
    ['magnet', <MagnetIcon size={36} color={INK} />],
    ['bar magnet', <StraightMagnetIcon size={36} color={INK} />],
    ['scroll mode', <ScrollModeIcon size={36} />],
    ['scan bold', <ScanBoldIcon size={36} color={INK} />],
    ['bold star', <BoldIcon name="star-outline" size={36} color={INK} />],
    ['123', <TypeIcon name="123" size={36} color={INK} />],
    ['123 filled', <TypeIcon name="123" size={36} color="#3D86D4" filled />],
    ['accounting', <TypeIcon name="tl-accounting" size={36} color={INK} />],
    ['new accounting', <TypeIcon name="tl-accounting-new" size={36} color={INK} />],
    ['business', <TypeIcon name="business" size={36} color={INK} />],
    ['recurring', <TypeIcon name="recurring" size={36} color="#3A9AD9" />],
    ['list page', <View style={{ backgroundColor: '#5BA4E6', padding: 2 }}><ListPageIcon size={36} color={INK} /></View>],
    ['kind smart', <KindIcon kind="smart" size={36} color={INK} />],
    ['fav all', <FavTypeIcon type="all" size={36} />],
    ['fav cores', <FavTypeIcon type="cores" size={36} color="#7A56C9" />],
    ...[...Object.values(TYPE_ICON_NAMES), ...Object.values(SMART_ICON)].map((n): [string, ReactNode] => [n, <TypeIcon name={n} size={36} color={INK} />]),
  ];
  const font = [...ION_NAMES, ...MDI_NAMES];
  return (
    <View style={{ padding: 12, gap: 12 }}>
      <Text role="heading" style={{ fontSize: 18, fontWeight: '800' }}>Glyphs</Text>
      <View style={{ flexDirection: 'row', flexWrap: 'wrap' }}>
        {drawn.map(([label, g], i) => <Cell key={i} label={label}>{g}</Cell>)}
      </View>
      <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 6 }}>
        {font.map((n) => <View key={n} aria-label={n} title={n}><Icon name={n} size={22} color={INK} /></View>)}
      </View>
      <View style={{ width: 170, gap: 6, borderWidth: 1, borderColor: '#ccc', padding: 4 }}>
        <FitText text="One two three four five six seven eight nine ten" style={{ fontSize: 14 }} />
        <ShortText text="Clients Acme: North Branch Office" style={{ fontSize: 14 }} />
        <HeadText text="Tasks of the whole week" head="Tasks" style={{ fontSize: 13 }} big={{ fontSize: 22, fontWeight: '800' }} />
      </View>
    </View>
  );
}
