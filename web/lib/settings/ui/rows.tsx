// The building blocks of the settings screen's rows.
import { useContext, type ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { Icon, type IconName } from '../../kit/icons/Icon';
import { hoverTip } from '../../kit/hoverTip';
import { InfoButton } from '../../alerts/InfoButton';
import { useKitDir } from '../../kit/kitDir';
import { uncappedStyles } from '../../ui/textSize';
import { SectionsContext, sectionDomId, type SettingsSection } from '../sections';

// Through the text-size sheet so the chosen size applies.
const F = uncappedStyles({
  f13: { fontSize: 13 },
  f14: { fontSize: 14 },
  f15: { fontSize: 15 },
  f16: { fontSize: 16 },
});

export const INK = '#1F2933';
export const MUTED = '#6B7480';
export const LINE = '#E4E7EB';
export const ACCENT = '#2F6FDE';

// The information button sits over the end of a pressable row, beside its chevron or switch, not
// inside it: a press on it opens the information and leaves the row alone.
function RowInfo({ title, body, end }: { title: string; body: string; end: number }) {
  // The rows follow the page's direction, which a placed box does not: its end side is picked here.
  const dir = useKitDir();
  const pageRtl = dir.rtl !== dir.flip;
  return (
    <View style={{ position: 'absolute', top: 0, bottom: 0, [pageRtl ? 'left' : 'right']: end, justifyContent: 'center' }}>
      <InfoButton title={title} body={body} size={INFO_SIZE} color={MUTED} />
    </View>
  );
}

// Room kept in a row for the information button laid over it.
const INFO_SIZE = 20;

export function Section({ id, title, icon, hint, children }: { id?: SettingsSection; title: string; icon: IconName; hint?: string; children?: ReactNode }) {
  const sections = useContext(SectionsContext);
  const collapsible = !!(id && sections);
  const open = !collapsible || sections!.isOpen(id!);
  const head = (
    <>
      <Icon name={icon} size={20} color={ACCENT} />
      <Text role="heading" style={[F.f16, { fontWeight: '700', color: INK, flex: 1 }]}>{title}</Text>
      {hint ? <View style={{ width: INFO_SIZE }} /> : null}
      {collapsible ? <Icon name={open ? 'chevron-up' : 'chevron-down'} size={18} color={MUTED} /> : null}
    </>
  );
  const headStyle = { flexDirection: 'row', alignItems: 'center', gap: 10, paddingBottom: 4 } as const;
  return (
    <View role="region" aria-label={title} nativeID={id ? sectionDomId(id) : undefined}
      style={{ backgroundColor: '#FFFFFF', borderRadius: 16, paddingHorizontal: 18, paddingVertical: 12, gap: 4 }}>
      <View>
        {collapsible ? (
          <Pressable role="button" aria-label={title} aria-expanded={open} {...hoverTip(title)} onPress={() => sections!.toggle(id!)} style={headStyle}>
            {head}
          </Pressable>
        ) : (
          <View style={headStyle}>{head}</View>
        )}
        {hint ? <RowInfo title={title} body={hint} end={collapsible ? 28 : 0} /> : null}
      </View>
      {open ? children : null}
    </View>
  );
}

export function Label({ children, info }: { children: ReactNode; info?: string }) {
  const text = <Text style={[F.f13, { fontWeight: '700', color: MUTED, marginTop: info ? 0 : 10 }]}>{children}</Text>;
  if (!info) return text;
  return (
    <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8, marginTop: 10 }}>
      {text}
      <InfoButton title={String(children)} body={info} size={18} color={MUTED} />
    </View>
  );
}

export function Toggle({ label, on, onPress, disabled, info }: { label: string; on: boolean; onPress: () => void; disabled?: boolean; info?: string }) {
  const row = (
    <Pressable onPress={onPress} disabled={disabled} role="switch" aria-checked={on} aria-label={label} {...hoverTip(label)}
      style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 10, gap: 10, borderBottomWidth: 1, borderBottomColor: LINE, opacity: disabled ? 0.5 : 1 }}>
      <Text style={[F.f15, { flex: 1, color: INK }]}>{label}</Text>
      {info ? <View style={{ width: INFO_SIZE }} /> : null}
      <View style={{ width: 42, height: 24, borderRadius: 12, backgroundColor: on ? ACCENT : '#C4C9D0', padding: 2, alignItems: on ? 'flex-end' : 'flex-start' }}>
        <View style={{ width: 20, height: 20, borderRadius: 10, backgroundColor: '#FFFFFF' }} />
      </View>
    </Pressable>
  );
  if (!info) return row;
  // Outside the row, so a dimmed row keeps its information readable.
  return (
    <View>
      {row}
      <RowInfo title={label} body={info} end={52} />
    </View>
  );
}

/** Chips of which one (or, with `multi`, several) are chosen. */
export function Choices<K extends string | number>({ label, items, chosen, onPick }: { label?: string; items: { key: K; text: string; tip?: string }[]; chosen: (k: K) => boolean; onPick: (k: K) => void }) {
  return (
    <View role="group" aria-label={label} style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8, paddingVertical: 6 }}>
      {items.map((it) => {
        const on = chosen(it.key);
        return (
          <Pressable key={String(it.key)} onPress={() => onPick(it.key)} role="button" aria-pressed={on} aria-label={it.tip ?? it.text} {...hoverTip(it.tip ?? it.text)}
            style={{ paddingHorizontal: 14, paddingVertical: 7, borderRadius: 16, borderWidth: 1, borderColor: on ? ACCENT : LINE, backgroundColor: on ? '#E8F0FD' : '#FFFFFF' }}>
            <Text style={[F.f14, { color: on ? ACCENT : INK, fontWeight: on ? '700' : '400' }]}>{it.text}</Text>
          </Pressable>
        );
      })}
    </View>
  );
}

export function RoundButton({ icon, label, onPress, disabled }: { icon: IconName; label: string; onPress: () => void; disabled?: boolean }) {
  return (
    <Pressable onPress={onPress} disabled={disabled} role="button" aria-label={label} {...hoverTip(label)}
      style={{ width: 34, height: 34, borderRadius: 17, backgroundColor: '#EEF2F7', alignItems: 'center', justifyContent: 'center', opacity: disabled ? 0.4 : 1 }}>
      <Icon name={icon} size={18} color={INK} />
    </Pressable>
  );
}

/** A value with earlier and later buttons. */
export function Stepper({ label, value, onStep, earlier, later, disabled }: { label: string; value: string; onStep: (d: number) => void; earlier: string; later: string; disabled?: boolean }) {
  return (
    <View style={{ flexDirection: 'row', alignItems: 'center', gap: 10, paddingVertical: 8, opacity: disabled ? 0.5 : 1 }}>
      <Text style={[F.f15, { flex: 1, color: INK }]}>{label}</Text>
      <RoundButton icon="remove" label={`${label}: ${earlier}`} onPress={() => onStep(-1)} disabled={disabled} />
      <Text aria-label={label} style={[F.f16, { fontWeight: '700', color: INK, minWidth: 56, textAlign: 'center' }]}>{value}</Text>
      <RoundButton icon="add" label={`${label}: ${later}`} onPress={() => onStep(1)} disabled={disabled} />
    </View>
  );
}

export function LinkRow({ icon, label, onPress, detail }: { icon: IconName; label: string; onPress: () => void; detail?: string }) {
  return (
    <Pressable onPress={onPress} role="link" aria-label={label} {...hoverTip(label)}
      style={{ flexDirection: 'row', alignItems: 'center', gap: 10, paddingVertical: 10 }}>
      <Icon name={icon} size={18} color={ACCENT} />
      <Text style={[F.f15, { flex: 1, color: INK }]}>{label}</Text>
      {detail ? <Text style={[F.f13, { color: MUTED }]}>{detail}</Text> : null}
    </Pressable>
  );
}
