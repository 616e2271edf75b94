// The panel of a list whose anchor repeats: its schedule, the next time, and
// editing, stopping or finishing the list. Collapsed it is an information button.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { completeList, listAnchorOf, stopListRepeat } from '../../organizer/tasks';
import { useStore } from '../../store/store';
import type { Repetition } from '../repeat';
import { listRepeatPanel } from '../recurringLists';
import { openListRepeat } from '../taskEditors';
import { playDoneDing } from './doneDing';
import { Glyph } from './glyphs';
import { ACCENT, Btn, INK, MUTED } from './parts';
import { useNow } from './useNow';

export function ListRepeatPanel({ listId, startOpen = false }: { listId: string; startOpen?: boolean }) {
  const { state, t, lang, update, fullState, categoryName } = useStore();
  const now = useNow();
  const [open, setOpen] = useState(startOpen);
  const model = listRepeatPanel(state, listId, t as never, lang, now);
  if (!model) return null;
  const list = state.categories.find((c) => c.id === listId);
  const name = list ? categoryName(list) : '';
  const toggleLabel = model.title;

  if (!open)
    return (
      <Pressable onPress={() => setOpen(true)} accessibilityRole="button" aria-expanded={false} aria-label={toggleLabel} title={toggleLabel} style={{ alignSelf: 'flex-start', padding: 6 }}>
        <Glyph name="information-circle-outline" size={22} color={ACCENT} />
      </Pressable>
    );

  return (
    <View role="group" aria-label={model.title} style={{ backgroundColor: '#F3F7FD', borderRadius: 12, padding: 12, gap: 6, marginVertical: 6 }}>
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
        <Glyph name="repeat" size={18} color={ACCENT} />
        <Text style={{ flex: 1, fontSize: 15, fontWeight: '700', color: INK }}>{model.title}</Text>
        <Pressable onPress={() => setOpen(false)} accessibilityRole="button" aria-expanded aria-label={toggleLabel} title={toggleLabel} style={{ padding: 4 }}>
          <Glyph name="information-circle-outline" size={20} color={ACCENT} />
        </Pressable>
      </View>
      <Text style={{ fontSize: 14, color: INK }}>{model.rules}</Text>
      {model.next ? <Text style={{ fontSize: 14, color: MUTED }}>{model.next}</Text> : null}
      <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8, marginTop: 4 }}>
        <Btn
          label={t('listRepeat.edit')}
          onPress={() => {
            const anchor = listAnchorOf(state, listId);
            openListRepeat(listId, anchor?.text || name, anchor?.repeat as unknown as Repetition | undefined);
          }}
        />
        <Btn
          label={t('listRepeat.stop')}
          onPress={() =>
            showAlert(t('listRepeat.stopTitle'), t('listRepeat.stopBody'), [
              { text: t('remind.cancel'), style: 'cancel' },
              { text: t('listRepeat.stop'), style: 'destructive', onPress: () => update((s) => stopListRepeat(s, listId)) },
            ])
          }
        />
        {model.canFinish ? (
          <Btn
            label={t('listRepeat.finished')}
            kind="primary"
            onPress={() => {
              playDoneDing(fullState.settings as Record<string, unknown>);
              update((s) => completeList(s, listId));
            }}
          />
        ) : null}
      </View>
    </View>
  );
}
