// The card of the shared screen on the home screen: marked when others added
// something, fixed in its place, with a small menu of its own.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { hoverTip, OptionRow, OptionsSheet, useKitDir } from '../../kit';
import { Icon } from '../../kit/icons/Icon';
import { Btn, go } from '../../places/ui/bits';
import { useStore } from '../../store/store';
import { shadeOf } from '../../theme/palette';
import { nav } from '../../wide/nav';
import { anyPinged } from '../pings';
import { sharedThings } from './sharedLists';

type T = (key: string, params?: Record<string, string | number>) => string;

export function sharedCountText(t: T, count: number): string {
  return count > 0 ? t('shared.count', { count }) : t('shared.none');
}

export function sharedCount(things: ReturnType<typeof sharedThings>): number {
  return things.cores.length + things.groups.length + things.lists.length + things.cabinets.length + things.tasks.length + things.events.length;
}

/** The built-in card's menu: the other side of a split view, and deleting, which is refused. */
export function SharedMenu({ visible, onClose, splitScreen }: { visible: boolean; onClose: () => void; splitScreen?: () => void }) {
  const { t } = useStore();
  const refuse = () => {
    onClose();
    setTimeout(() => showAlert(t('menu.cannotDelete'), t('menu.cannotDeleteShared'), [
      { text: t('menu.ok') },
      { text: t('menu.goToSettings'), onPress: () => nav.push('/settings') },
    ]), 400);
  };
  return (
    <OptionsSheet visible={visible} title={t('shared.title')} info={{ title: t('shared.title'), body: t('menu.sharedFixed') }} onClose={onClose}>
      {splitScreen ? <OptionRow icon="swap-horizontal" label={t('menu.swapSides')} onPress={() => { onClose(); splitScreen(); }} /> : null}
      <OptionRow icon="trash" danger label={t('menu.deleteList')} onPress={refuse} />
    </OptionsSheet>
  );
}

export function SharedHomeCard() {
  const st = useStore();
  const t = st.t;
  const dir = useKitDir();
  const [menu, setMenu] = useState(false);
  if (st.state.settings.sharedOnHome === false || st.state.settings.hideSharedOnHome === true) return null;
  const count = sharedCount(sharedThings(st.state));
  const pinged = anyPinged(st.state);
  const title = t('shared.title');
  const label = `${title} · ${sharedCountText(t, count)}`;
  const shade = shadeOf(st.appColor);
  return (
    <View style={{ borderRadius: 14, backgroundColor: shade.main, marginVertical: 2, flexDirection: dir.row, alignItems: 'center' }}>
      <Pressable accessibilityRole="button" aria-label={label} {...hoverTip(label)} onPress={() => go('/shared')}
        onLongPress={() => showAlert(title, t('menu.cannotMove'), [{ text: t('menu.ok') }])}
        style={{ flex: 1, flexDirection: dir.row, alignItems: 'center', gap: 10, paddingVertical: 12, paddingHorizontal: 12 }}>
        <View style={{ width: 34, height: 34, borderRadius: 10, backgroundColor: pinged ? '#F5C518' : 'rgba(255,255,255,0.22)', alignItems: 'center', justifyContent: 'center' }}>
          <Icon name="people-circle" size={22} color={pinged ? '#7C2D12' : shade.text} />
        </View>
        <Text numberOfLines={1} style={{ flex: 1, color: shade.text, fontSize: 16, fontWeight: '700', ...dir.text }}>{title}</Text>
        <Text style={{ color: shade.text, fontSize: 14, fontWeight: '600' }}>{count > 0 ? String(count) : ''}</Text>
      </Pressable>
      <Btn label={t('menu.options') + ': ' + title} glyph="options" color={shade.text} onPress={() => setMenu(true)} />
      {menu ? <SharedMenu visible onClose={() => setMenu(false)} /> : null}
    </View>
  );
}
