// The clock screen's sheets and menus, drawn in the kit's options sheet.
import type { ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { OptionRow, OptionsSheet, type SheetGuard } from '../../kit';
import { hoverTip } from '../../kit/hoverTip';

export function Overlay({ title, onClose, children, footer, guard }: { title: string; onClose: () => void; children?: ReactNode; footer?: ReactNode; guard?: SheetGuard }) {
  return (
    <OptionsSheet visible title={title} onClose={onClose} guard={guard}>
      {children}
      {footer ? <View style={{ flexDirection: 'row', flexWrap: 'wrap', justifyContent: 'flex-end', gap: 8, paddingTop: 8 }}>{footer}</View> : null}
    </OptionsSheet>
  );
}

/** `text` is what the button shows when it is shorter than its name. */
export function TextButton({ label, text, onPress, primary, danger, disabled }: { label: string; text?: string; onPress: () => void; primary?: boolean; danger?: boolean; disabled?: boolean }) {
  return (
    <Pressable
      onPress={disabled ? undefined : onPress}
      accessibilityRole="button"
      aria-label={label}
      aria-disabled={disabled || undefined}
      {...hoverTip(label)}
      style={({ hovered, pressed }: { hovered?: boolean; pressed: boolean }) => ({
        paddingHorizontal: 16,
        height: 40,
        borderRadius: 20,
        alignItems: 'center',
        justifyContent: 'center',
        backgroundColor: primary ? '#2457C5' : hovered ? '#E8ECF3' : '#F1F3F7',
        opacity: disabled ? 0.45 : pressed ? 0.75 : 1,
      })}
    >
      <Text style={{ fontSize: 15, fontWeight: '600', color: primary ? '#FFFFFF' : danger ? '#B42318' : '#1C2233' }}>{text ?? label}</Text>
    </Pressable>
  );
}

export interface MenuRow {
  label: string;
  icon?: string;
  onPress: () => void;
  danger?: boolean;
}

export function MenuSheet({ title, rows, onClose }: { title: string; rows: MenuRow[]; onClose: () => void }) {
  return (
    <OptionsSheet visible title={title} onClose={onClose}>
      {rows.map((r) => (
        <OptionRow
          key={r.label}
          icon={r.icon}
          label={r.label}
          danger={r.danger}
          onPress={() => {
            onClose();
            r.onPress();
          }}
        />
      ))}
    </OptionsSheet>
  );
}
