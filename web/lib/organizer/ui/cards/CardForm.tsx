// The contact form of a card type: name first, then the type's fields.
import { useState } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { formFor, type FormField } from '../../smartCards';
import { TextBtn } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { TextInput } from '../rn';

export function fieldLabel(t: (k: string) => string, f: FormField, nameLabel: string): string {
  if (f.key === 'name') return nameLabel;
  return f.label ? t(f.label) : t('client.' + f.key);
}

export function FieldInput({ f, label, value, onChange, required }: { f: FormField; label: string; value: string; onChange: (v: string) => void; required?: boolean }) {
  return (
    <View style={{ gap: 2 }}>
      <Text style={{ fontSize: 13, color: INK.placeholder }}>{required ? label + ' *' : label}</Text>
      <TextInput
        aria-label={label}
        title={label}
        value={value}
        multiline={!!f.multiline}
        maxLength={f.max}
        inputMode={f.keyboard === 'phone' ? 'tel' : f.keyboard === 'email' ? 'email' : f.keyboard === 'url' ? 'url' : f.keyboard === 'digits' ? 'numeric' : undefined}
        autoCapitalize={f.keyboard === 'email' || f.keyboard === 'url' ? 'none' : undefined}
        placeholder={f.picker === 'date' ? 'DD.MM.YYYY' : undefined}
        onChangeText={(v: string) => onChange(f.keyboard === 'digits' ? v.replace(/\D/g, '') : v)}
        style={{ borderWidth: 1, borderColor: INK.border, borderRadius: 8, padding: 8, fontSize: 15, minHeight: f.multiline ? 70 : undefined } as never}
      />
    </View>
  );
}

export function CardForm({ title, cardType, nameLabel, onSave, onClose }: { title: string; cardType: string; nameLabel: string; onSave: (name: string, fields: Record<string, string>) => void; onClose: () => void }) {
  const { t } = useStore();
  const form = formFor(cardType);
  const [vals, setVals] = useState<Record<string, string>>({});
  const name = (vals.name ?? '').trim();
  return (
    <OptionsSheet visible title={title} onClose={onClose}>
      {form.map((f) => (
        <FieldInput key={f.key} f={f} label={fieldLabel(t, f, nameLabel)} required={f.key === 'name'} value={vals[f.key] ?? ''} onChange={(v) => setVals((o) => ({ ...o, [f.key]: v }))} />
      ))}
      <View style={{ flexDirection: 'row', justifyContent: 'flex-end', gap: 8, marginTop: 6 }}>
        <TextBtn label={t('menu.cancel')} onPress={onClose} />
        <TextBtn
          label={t('menu.save')}
          tone="primary"
          disabled={!name}
          onPress={() => {
            const { name: _n, ...fields } = vals;
            onSave(name, Object.fromEntries(Object.entries(fields).filter(([, v]) => v.trim())));
          }}
        />
      </View>
    </OptionsSheet>
  );
}
