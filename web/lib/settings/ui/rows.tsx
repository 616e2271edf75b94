// The building blocks of the settings screen's rows.
import { useContext, type ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { Icon, type IconName } from '../../kit/icons/Icon';
import { hoverTip } from '../../kit/hoverTip';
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

export function Section({ id, title, icon, hint, children }: { id?: SettingsSection; title: string; icon: IconName; hint?: string; children?: ReactNode }) {
  const sections = useContext(SectionsContext);
  const collapsible = !!(id && sections);
  const open = !collapsible || sections!.isOpen(id!);
  const head = (
    <>
      <Icon name={icon} size={20} color={ACCENT} />
      <Text role="heading" style={[F.f16, { fontWeight: '700', color: INK, flex: 1 }]}>{title}</Text>
      {collapsible ? <Icon name={open ? 'chevron-up' : 'chevron-down'} size={18} color={MUTED} /> : null}
    </>
  );
  const headStyle = { flexDirection: 'row', alignItems: 'center', gap: 10, paddingBottom: 4 } as const;
  return (
    <View role="region" aria-label={title} nativeID={id ? sectionDomId(id) : undefined}
      style={{ backgroundColor: '#FFFFFF', borderRadius: 16, paddingHorizontal: 18, paddingVertical: 12, gap: 4 }}>
      {collapsible ? (
        <Pressable role="button" aria-label={title} aria-expanded={open} {...hoverTip(title)} onPress={() => sections!.toggle(id!)} style={headStyle}>
          {head}
        </Pressable>
      ) : (
        <View style={headStyle}>{head}</View>
      )}
      {open && hint ? <Text style={[F.f13, { color: MUTED }]}>{hint}</Text> : null}
      {open ? children : null}
    </View>
  );
}

export function Label({ children }: { children: ReactNode }) {
  return <Text style={[F.f13, { fontWeight: '700', color: MUTED, marginTop: 10 }]}>{children}</Text>;
}

export function Toggle({ label, on, onPress, disabled }: { label: string; on: boolean; onPress: () => void; disabled?: boolean }) {
  return (
    <Pressable onPress={onPress} disabled={disabled} role="switch" aria-checked={on} aria-label={label} {...hoverTip(label)}
      style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 10, gap: 10, borderBottomWidth: 1, borderBottomColor: LINE, opacity: disabled ? 0.5 : 1 }}>
      <Text style={[F.f15, { flex: 1, color: INK }]}>{label}</Text>
      <View style={{ width: 42, height: 24, borderRadius: 12, backgroundColor: on ? ACCENT : '#C4C9D0', padding: 2, alignItems: on ? 'flex-end' : 'flex-start' }}>
        <View style={{ width: 20, height: 20, borderRadius: 10, backgroundColor: '#FFFFFF' }} />
      </View>
    </Pressable>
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
