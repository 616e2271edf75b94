// The help index: one row per topic, each opening its page.
import { Pressable, Text, View } from 'react-native';
import { ScreenFrame } from '../../kit/frame/ScreenFrame';
import { Icon } from '../../kit/icons/Icon';
import { hoverTip } from '../../kit/hoverTip';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { HELP_TOPICS } from '../topics';
import { uncappedStyles } from '../../ui/textSize';

// Through the text-size sheet so the chosen size applies.
const F = uncappedStyles({
  f15: { fontSize: 15 },
  f16: { fontSize: 16 },
});

const INK = '#1F2933';
const ACCENT = '#2F6FDE';

export function GuideScreen() {
  const { t, rtl } = useStore();
  return (
    <ScreenFrame title={t('help.title')} back icon="help-circle-outline" info={t('screenInfo.help')}>
      <View style={{ width: '100%', maxWidth: 560, alignSelf: 'center', padding: 16, gap: 8 }}>
        <Text style={[F.f15, { color: '#6B7480', paddingBottom: 6 }]}>{t('help.intro')}</Text>
        {HELP_TOPICS.map(({ key, icon }) => {
          const title = t(`help.pages.${key}.title`);
          return (
            <Pressable key={key} role="link" aria-label={title} {...hoverTip(title)} onPress={() => nav.navigate(`/help/${key}`)}
              style={{ flexDirection: 'row', alignItems: 'center', gap: 12, backgroundColor: '#FFFFFF', borderRadius: 12, paddingHorizontal: 16, paddingVertical: 12 }}>
              <Icon name={icon} size={22} color={ACCENT} />
              <Text style={[F.f16, { flex: 1, color: INK, writingDirection: rtl ? 'rtl' : 'ltr' }]}>{title}</Text>
              <Icon name={rtl ? 'chevron-back' : 'chevron-forward'} size={18} color="#9AA3AD" />
            </Pressable>
          );
        })}
      </View>
    </ScreenFrame>
  );
}
