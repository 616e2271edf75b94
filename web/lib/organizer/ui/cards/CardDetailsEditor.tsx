// The fields of a card's contact record, each stored as it is typed.
import { View } from 'react-native';
import { useStore } from '../../../store/store';
import type { SmartCard } from '../../../store/types';
import { formFor, updateClient } from '../../smartCards';
import { Btn, Glyph, TextBtn } from '../plain';
import { FieldInput, fieldLabel } from './CardForm';

/** A website opens with https:// put in front when it has no http(s) scheme. */
export function siteUrl(v: string): string {
  const s = v.trim();
  return /^https?:\/\//i.test(s) ? s : 'https://' + s;
}

export function CardDetailsEditor({ folder, cardType, onClose }: { folder: SmartCard; cardType: string; onClose: () => void }) {
  const { t, update } = useStore();
  const form = formFor(cardType).filter((f) => f.key !== 'name');
  const rec = (folder.client ?? {}) as Record<string, unknown>;
  return (
    <View style={{ gap: 8, backgroundColor: '#FFFFFF', borderRadius: 12, borderWidth: 1, borderColor: '#ECECEC', padding: 12 }}>
      {form.map((f) => (
        <View key={f.key} style={{ flexDirection: 'row', alignItems: 'flex-end', gap: 6 }}>
          <View style={{ flex: 1 }}>
            <FieldInput f={f} label={fieldLabel(t, f, '')} value={String(rec[f.key] ?? '')} onChange={(v) => update((s) => updateClient(s, folder.id, { [f.key]: v }))} />
          </View>
          {f.key === 'website' && String(rec.website ?? '').trim() ? (
            <Btn label={t('x101c.openSite')} onPress={() => window.open(siteUrl(String(rec.website)), '_blank', 'noopener')} style={{ width: 34, height: 34 }}>
              <Glyph name="arrow-forward" />
            </Btn>
          ) : null}
        </View>
      ))}
      <View style={{ flexDirection: 'row', justifyContent: 'flex-end' }}>
        <TextBtn label={t('menu.save')} tone="primary" onPress={onClose} />
      </View>
    </View>
  );
}
