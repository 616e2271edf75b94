// The popup of one reminder that came due: what it is, when, and the answers.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { OptionsSheet } from '../../kit/OptionsSheet';
import { OptionRow } from '../../kit/SheetRows';
import { useStore } from '../../store/store';
import type { FiredAlert, ReminderAnswer } from '../answers';
import { dueLabel } from '../times';
import { Glyph, type GlyphName } from './glyphs';
import { INK, MUTED } from './parts';
import { SheetFrame } from './SheetFrame';

function Answer({ label, icon, bg, fg, onPress }: { label: string; icon: GlyphName; bg: string; fg: string; onPress: () => void }) {
  return (
    <Pressable
      onPress={onPress}
      accessibilityRole="button"
      aria-label={label}
      title={label}
      style={{ flex: 1, minWidth: 90, backgroundColor: bg, borderRadius: 12, paddingVertical: 12, alignItems: 'center', gap: 4 }}
    >
      <Glyph name={icon} size={20} color={fg} />
      <Text style={{ color: fg, fontSize: 14, fontWeight: '700' }}>{label}</Text>
    </Pressable>
  );
}

export function ReminderPopup({
  entry,
  more,
  listName,
  now,
  onAnswer,
  onClose,
}: {
  entry: FiredAlert;
  more: number;
  listName?: string;
  now: Date;
  onAnswer: (a: ReminderAnswer) => void;
  onClose: () => void;
}) {
  const { t } = useStore();
  const [options, setOptions] = useState(false);
  const repeats = !!entry.task.repeat;
  const occ = entry.at ?? entry.task.due ?? '';
  return (
    <>
      <SheetFrame center title={t('x121x.reminder')} closeLabel={t('remind.close')} onClose={onClose} width={440}>
        <View style={{ alignItems: 'center', paddingVertical: 10, gap: 8 }}>
          <View style={{ width: 64, height: 64, borderRadius: 16, backgroundColor: '#2F80ED', alignItems: 'center', justifyContent: 'center' }}>
            <Glyph name={repeats ? 'repeat' : 'notifications'} size={46} color="#FFFFFF" />
          </View>
          <Text style={{ fontSize: 14, color: MUTED }}>{dueLabel(entry.when, now)}</Text>
          <Text selectable dataSet={{ tlSelect: '1' }} style={{ fontSize: 18, fontWeight: '600', color: INK, textAlign: 'center' }}>
            {entry.task.text}
          </Text>
          {listName ? <Text style={{ fontSize: 13, color: MUTED }}>{listName}</Text> : null}
          <Text style={{ fontSize: 14, color: INK }}>{t('alerts.body', { when: dueLabel(occ, now) })}</Text>
        </View>
        <View style={{ flexDirection: 'row', gap: 8, paddingVertical: 10 }}>
          <Answer label={t('remind.done')} icon="checkmark" bg="#27AE60" fg="#FFFFFF" onPress={() => onAnswer('done')} />
          <Answer label={t('remind.skip')} icon="play-skip-forward" bg="#E5E7EB" fg={INK} onPress={() => onAnswer('skip')} />
          <Answer label={t('remind.later')} icon="hourglass" bg="#D6E9FB" fg="#1F5E99" onPress={() => onAnswer('later')} />
          <Pressable
            onPress={() => setOptions(true)}
            accessibilityRole="button"
            aria-label={t('remind.more')}
            title={t('remind.more')}
            style={{ width: 52, backgroundColor: '#F1F3F5', borderRadius: 12, alignItems: 'center', justifyContent: 'center' }}
          >
            <Glyph name="ellipsis-horizontal" size={22} color={INK} />
          </Pressable>
        </View>
        {more > 0 ? <Text style={{ textAlign: 'center', fontSize: 13, color: MUTED, paddingBottom: 8 }}>{t('remind.moreCount', { n: more })}</Text> : null}
      </SheetFrame>
      <OptionsSheet visible={options} title={t('remind.optionsTitle')} onClose={() => setOptions(false)}>
        <OptionRow
          icon="archive-outline"
          label={t('remind.archive')}
          onPress={() => {
            setOptions(false);
            onAnswer('archive');
          }}
        />
      </OptionsSheet>
    </>
  );
}
