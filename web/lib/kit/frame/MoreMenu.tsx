// The header's "more" drop-down: the buttons that did not fit, and the rows
// that always live there, in a fixed order.
import { useSyncExternalStore } from 'react';
import { Text, View } from 'react-native';
import { useT } from '../../i18n';
import { useStore } from '../../store/store';
import { showAlert } from '../../alerts/queue';
import { nav } from '../../wide/nav';
import { ZoomMenuRow } from '../../zoom/buttons';
import { DropCell, DropMenu, ICON_DROP_ICON, useDropAnchor } from '../DropMenu';
import { useKitShade } from '../appShade';
import { FrameIcon } from '../FrameIcon';
import { HeaderIcon } from './HeaderButtons';
import { headerOpener, subscribeOpeners } from './actions';
import { moreRows, type Foldable, type MoreRow } from './layout';

/** A popup opened from the drop-down waits for the drop-down to close. */
export const POPUP_AFTER_MS = 300;

export interface MoreProps {
  narrow: boolean;
  wideBrand: boolean;
  folded: readonly Foldable[];
  onAdd?: () => void;
  onInfo?: () => void;
  color?: string;
  size?: number;
  box?: number;
}

const PASSED_GREY = '#9AA0A6';

interface RowSpec { icon: string; label: string; run: () => void; popup?: boolean; grey?: boolean }

export function MoreMenu({ narrow, wideBrand, folded, onAdd, onInfo, color, size, box }: MoreProps) {
  const t = useT();
  const { notify, fullState, updateSettings } = useStore();
  const shade = useKitShade();
  const d = useDropAnchor();
  const tips = useSyncExternalStore(subscribeOpeners, () => headerOpener('tips'), () => headerOpener('tips'));
  const rows = moreRows({ narrow, wideBrand, canAdd: !!onAdd, hasInfo: !!onInfo, folded });
  const spec = (r: MoreRow): RowSpec | null => {
    switch (r) {
      case 'add': return onAdd ? { icon: 'add-circle-outline', label: 'x148e.addNew', run: onAdd, popup: true } : null;
      case 'search': return { icon: 'search', label: 'search.title', run: () => nav.push('/search') };
      case 'recent': return { icon: 'time-outline', label: 'recent.short', run: () => nav.push('/recent') };
      case 'shared': return { icon: 'people-circle', label: 'shared.title', run: () => nav.push('/shared') };
      case 'archive': return { icon: 'archive-outline', label: 'x109c.openArchive', run: () => nav.push('/archive') };
      case 'settings': return { icon: 'settings-outline', label: 'tabs.settings', run: () => {
        if (!fullState.settings?.settingsVisited) updateSettings({ settingsVisited: true });
        nav.navigate('/settings');
      } };
      case 'cashflow': return { icon: 'cash-outline', label: 'x134a.cashflow', grey: true, popup: true,
        run: () => showAlert(t('x134a.cashflow'), t('x134a.cashflowSoon'), [{ text: t('x98.gotIt') }]) };
      case 'tips': return tips ? { icon: 'bulb-outline', label: 'x167a.showTips', run: tips, popup: true } : null;
      case 'info': return onInfo ? { icon: 'information-circle-outline', label: 'settings.moreInfo', run: onInfo, popup: true } : null;
      default: return null;
    }
  };
  const label = t('menu.options');
  return (
    <View ref={d.ref as never} collapsable={false}>
      <HeaderIcon name="ellipsis-vertical" label={label} onPress={d.open} color={color} size={size} box={box} />
      <DropMenu anchor={d.anchor} onClose={d.close}>
        {rows.map((r) => {
          if (r === 'zoom') return <ZoomMenuRow key={r} color={shade.text} />;
          const s = spec(r);
          if (!s) return null;
          const text = t(s.label);
          return (
            <DropCell key={r} label={text} onLongPress={() => notify(text)}
              onPress={() => {
                d.close();
                if (s.popup) setTimeout(s.run, POPUP_AFTER_MS);
                else s.run();
              }}>
              <FrameIcon name={s.icon} size={ICON_DROP_ICON} color={s.grey ? PASSED_GREY : shade.text} />
              <Text numberOfLines={1} style={{ fontSize: 10, color: s.grey ? PASSED_GREY : shade.text, marginTop: 2, maxWidth: 68, textAlign: 'center' }}>{text}</Text>
            </DropCell>
          );
        })}
      </DropMenu>
    </View>
  );
}
