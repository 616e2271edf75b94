// The row that opens the personal and business profile.
import { Pressable, Text } from 'react-native';
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { INK, MUTED } from './parts';

export function ProfileLinkRow() {
  const { t } = useStore();
  const label = t('x17acct.showProfile');
  return (
    <Pressable
      onPress={() => nav.push('/profile')}
      accessibilityRole="button"
      aria-label={label}
      title={label}
      style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 12, gap: 10 }}
    >
      <Text style={{ flex: 1, fontSize: 16, color: INK }}>{label}</Text>
      {/* The angle is a mirrored character: it points the other way right to left by itself. */}
      <Text aria-hidden style={{ fontSize: 18, color: MUTED }}>›</Text>
    </Pressable>
  );
}
