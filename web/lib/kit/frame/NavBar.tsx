// The navigation bar of the wide home bar and the navigation menu that
// takes its place where the bar does not fit.
import { Pressable, Text, View } from 'react-native';
import { useT } from '../../i18n';
import { INK } from '../../theme/palette';
import { useStarColor } from '../../theme/marks';
import { closeSettingsInTab, nav, tabPath } from '../../wide/nav';
import { getCurrentTab } from '../../wide/state';
import { useCoresMode, setCoresMode, getCoresMode } from '../../wide/coresView';
import { useWideSelect } from '../../wide/hooks';
import { getWideFlag } from '../../wide/state';
import type { Tab } from '../../wide/constants';
import { hoverTip } from '../hoverTip';
import { FrameIcon } from '../FrameIcon';
import { OptionsSheet } from '../OptionsSheet';
import { useState } from 'react';
import { StarTile, HeaderIcon } from './HeaderButtons';
import { NAV_CELL, NAV_GAP, NAV_ICON, TILE_INNER } from './measures';

export type NavCell = Tab | 'cores';

interface CellInfo { key: NavCell; label: string; icon: string; focused: string; size?: number; tile?: boolean }

const CELLS: readonly CellInfo[] = [
  { key: 'index', label: 'tabs.home', icon: 'home-outline', focused: 'home' },
  { key: 'cores', label: 'x149a.title', icon: 'core', focused: 'core', size: 29 },
  { key: 'cabinets', label: 'tabs.cabinets', icon: 'folder-outline', focused: 'folder' },
  { key: 'groups', label: 'tabs.groups', icon: 'albums-outline', focused: 'albums' },
  { key: 'categories', label: 'tabs.categories', icon: 'reader', focused: 'reader', tile: true },
  { key: 'tasks', label: 'tabs.tasks', icon: 'task', focused: 'task', tile: true },
];

export const NAV_CELLS = CELLS;

/** Whether a cell is drawn selected for the current tab. */
export function cellSelected(cell: NavCell, tab: Tab, settingsShown: boolean, cores: boolean): boolean {
  if (cell === 'cores') return cores;
  if (cell !== tab || settingsShown) return false;
  return cell !== 'cabinets' || !cores;
}

/** A press on a navigation cell or menu row. */
export function pressCell(cell: NavCell): void {
  const tab: Tab = cell === 'cores' ? 'cabinets' : cell;
  if (getWideFlag()) closeSettingsInTab(tab);
  if (cell === 'cores') {
    setCoresMode(true);
    nav.navigate(tabPath('cabinets'));
    return;
  }
  const wasCores = getCoresMode();
  setCoresMode(false);
  if (wasCores || getCurrentTab() !== tab || !onTabPath(tab)) nav.navigate(tabPath(tab));
}

function onTabPath(tab: Tab): boolean {
  if (typeof window === 'undefined') return false;
  const p = window.location.pathname;
  return tab === 'index' ? p === '/' || p === '/index' : p === '/' + tab;
}

function useSettingsShown(tab: Tab): boolean {
  return useWideSelect((s) => getWideFlag() && s.stacks[tab].some((e) => e.route === 'settings'));
}

function Cell({ info, selected, scale }: { info: CellInfo; selected: boolean; scale: number }) {
  const t = useT();
  const star = useStarColor();
  const label = t(info.label);
  const size = Math.round((info.size ?? NAV_ICON) * scale);
  const box = Math.round(NAV_CELL * scale);
  const icon = selected ? info.focused : info.icon;
  return (
    <Pressable
      accessibilityRole="button" aria-label={label} accessibilityState={{ selected }} aria-selected={selected}
      onPress={() => pressCell(info.key)} {...hoverTip(label)}
      style={{ width: box, height: box, alignItems: 'center', justifyContent: 'center' }}
    >
      {selected && info.tile ? (
        <StarTile size={size}><FrameIcon name={icon} size={Math.round(size * TILE_INNER)} color={INK.primary} /></StarTile>
      ) : (
        <FrameIcon name={icon} size={size} color={selected ? star : INK.primary} />
      )}
    </Pressable>
  );
}

export function NavBar({ tab, scale = 1 }: { tab: Tab; scale?: number }) {
  const cores = useCoresMode();
  const settingsShown = useSettingsShown(tab);
  return (
    <View accessibilityRole="tablist" style={{ flexDirection: 'row', alignItems: 'center', gap: Math.round(NAV_GAP * scale) }}>
      {CELLS.map((c) => (
        <Cell key={c.key} info={c} scale={scale} selected={cellSelected(c.key, tab, settingsShown, cores)} />
      ))}
    </View>
  );
}

const HIGHLIGHT = { borderWidth: 1.5, borderColor: '#C8952C', backgroundColor: '#FBF1D9', borderRadius: 10 } as const;

/** The navigation menu: an options sheet with one row per tab, the cores row after Home. */
export function NavMenuButton({ tab, color, size, box }: { tab: Tab; color?: string; size?: number; box?: number }) {
  const t = useT();
  const cores = useCoresMode();
  const settingsShown = useSettingsShown(tab);
  const [open, setOpen] = useState(false);
  const title = t('x115a.navMenu');
  return (
    <View>
      <HeaderIcon name="menu" label={title} onPress={() => setOpen(true)} color={color} size={size} box={box} />
      <OptionsSheet visible={open} title={title} onClose={() => setOpen(false)}>
        {CELLS.map((c) => {
          const on = cellSelected(c.key, tab, settingsShown, cores);
          const label = t(c.label);
          return (
            <Pressable
              key={c.key} accessibilityRole="menuitem" aria-label={label} aria-current={on ? 'page' : undefined}
              onPress={() => { setOpen(false); pressCell(c.key); }} {...hoverTip(label)}
              style={[{ flexDirection: 'row', alignItems: 'center', gap: 10, marginHorizontal: 8, marginVertical: 3, paddingHorizontal: 10, minHeight: 44 }, on ? HIGHLIGHT : null]}
            >
              <FrameIcon name={c.icon} size={24} color={INK.primary} />
              <Text numberOfLines={1} style={{ flex: 1, fontSize: on ? 17 : 16, fontWeight: on ? '700' : '500', color: INK.primary }}>{label}</Text>
              {on ? <FrameIcon name="checkmark-circle" size={24} color="#C8952C" /> : null}
            </Pressable>
          );
        })}
      </OptionsSheet>
    </View>
  );
}
