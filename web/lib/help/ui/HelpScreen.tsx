// One help page: its badge, its body drawn line by line, and the way on to the next topic.
import { Pressable, Text, View } from 'react-native';
import { ScreenFrame } from '../../kit/frame/ScreenFrame';
import { Icon } from '../../kit/icons/Icon';
import { hoverTip } from '../../kit/hoverTip';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { helpLines, helpTopic } from '../topics';
import { uncappedStyles } from '../../ui/textSize';

// Through the text-size sheet so the chosen size applies.
const F = uncappedStyles({
  f15: { fontSize: 15 },
  f16: { fontSize: 16 },
  f16l24: { fontSize: 16, lineHeight: 24 },
  f19: { fontSize: 19 },
});

const INK = '#1F2933';
const ACCENT = '#2F6FDE';

export function HelpScreen({ topic: key }: { topic?: string }) {
  const { t, rtl } = useStore();
  // A line that starts with a Latin name still reads in the page's direction.
  const dir = { writingDirection: rtl ? 'rtl' : 'ltr' } as const;
  const { topic, next } = helpTopic(key);
  const title = t(`help.pages.${topic.key}.title`);
  const lines = helpLines(t(`help.pages.${topic.key}.body`));
  const nextLabel = next ? t('help.next', { title: t(`help.pages.${next.key}.title`) }) : '';
  return (
    <ScreenFrame title={title} back icon={topic.icon}>
      <View style={{ width: '100%', maxWidth: 620, alignSelf: 'center', padding: 16, gap: 6 }}>
        <View style={{ alignSelf: 'center', width: 72, height: 72, borderRadius: 36, backgroundColor: '#E8F0FD', alignItems: 'center', justifyContent: 'center', marginBottom: 8 }}>
          <Icon name={topic.icon} size={36} color={ACCENT} />
        </View>
        {lines.map((l, i) =>
          l.kind === 'gap' ? <View key={i} style={{ height: 10 }} />
          : l.kind === 'heading' ? <Text key={i} role="heading" style={[F.f19, { fontWeight: '700', color: INK, marginTop: 6 }, dir]}>{l.text}</Text>
          : l.kind === 'bullet' ? (
            <View key={i} style={{ flexDirection: 'row', gap: 8, paddingStart: 6 }}>
              <Text style={[F.f16, { color: ACCENT }]}>{'\u2022'}</Text>
              <Text style={[F.f16l24, { flex: 1, color: INK }, dir]}>{l.text}</Text>
            </View>
          ) : <Text key={i} style={[F.f16l24, { color: INK }, dir]}>{l.text}</Text>,
        )}
        {next ? (
          <Pressable role="button" aria-label={nextLabel} {...hoverTip(nextLabel)} onPress={() => nav.replace(`/help/${next.key}`)}
            style={{ alignSelf: 'flex-end', marginTop: 18, flexDirection: 'row', alignItems: 'center', gap: 8, backgroundColor: ACCENT, borderRadius: 12, paddingHorizontal: 16, paddingVertical: 10 }}>
            <Text style={[F.f15, { color: '#FFFFFF', fontWeight: '700' }]}>{nextLabel}</Text>
          </Pressable>
        ) : null}
      </View>
    </ScreenFrame>
  );
}
