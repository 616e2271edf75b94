// Where a new item is saved: the automatic place, or one of the offered places
// behind two presses, so the usual case stays one line.
import { useState } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { SheetRow } from '../plain';

export interface PlaceOption { id: string; name: string }

export function SavePlacePicker({ options, value, onChange, autoLabel, pickLabel }: { options: readonly PlaceOption[]; value: string | null; onChange: (id: string | null) => void; autoLabel: string; pickLabel: string }) {
  const { t } = useStore();
  const [step, setStep] = useState<0 | 1 | 2>(value ? 2 : 0);
  const chosen = value ? options.find((o) => o.id === value) : undefined;
  return (
    <View style={{ gap: 2 }}>
      <Text role="status" style={{ fontSize: 14, fontWeight: '600', color: INK.primary, paddingHorizontal: 8 }}>{chosen ? t('x148e.savedIn', { name: chosen.name }) : autoLabel}</Text>
      {step === 0 ? <SheetRow label={t('x148e.more')} icon="chevron-down" onPress={() => setStep(1)} /> : null}
      {step === 1 ? <SheetRow label={t('x148e.elsewhere')} icon="list-outline" onPress={() => setStep(2)} /> : null}
      {step === 2 ? (
        <View role="radiogroup" aria-label={pickLabel} style={{ gap: 2 }}>
          <Text style={{ fontSize: 13, color: INK.placeholder, paddingHorizontal: 8 }}>{pickLabel}</Text>
          {options.map((o) => (
            // Pressing the chosen place again goes back to the automatic one.
            <SheetRow key={o.id} label={o.name} selected={o.id === value} onPress={() => onChange(o.id === value ? null : o.id)} />
          ))}
        </View>
      ) : null}
    </View>
  );
}
