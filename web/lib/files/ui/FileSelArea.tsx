// Picking several documents: a rectangle drawn with the mouse from empty space
// (or Ctrl-click on a tile) selects tiles; while any is selected a bar offers
// the menu of the first one, sending and deleting them together.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { boxOf, lassoHits, lassoStarted, type Box, type Pt } from '../../organizer/ui/dnd/geometry';
import { clearSel, installSelectionKeys, noteBandEnded, SELBAR_PROPS, selKeys, setSel, toggleSel, useSel } from '../../organizer/ui/dnd/selection';
import { Btn, confirm } from '../../places/ui/bits';
import { useStore } from '../../store/store';
import { trashMany } from '../changes';
import { getFiles, setFiles } from '../store';
import { useFiles } from '../useFiles';
import { openFileMenu } from './fileMenu';
import { FILES_SCOPE } from './selScope';

export { FILES_SCOPE };

export const MENU_AFTER_MS = 50;

/** The selected cards that still exist and are not in the trash, in selection order. */
export function liveSelected(ids: readonly string[], cards: Record<string, { deletedAt?: string }>): string[] {
  return ids.filter((id) => cards[id] && !cards[id].deletedAt);
}

/** Asks once, then trashes every live selected card. */
export function deleteSelected(t: (k: string, p?: Record<string, string | number>) => string): void {
  const ids = liveSelected(selKeys(FILES_SCOPE), getFiles().cards);
  if (!ids.length) return;
  confirm(t('x148f.delete'), t('x148f.deleteManyQ', { count: ids.length }), t('menu.cancel'), t('x150f.delete'), () => {
    setFiles((s) => trashMany(s, ids));
    clearSel();
  });
}

const isControl = (el: Element | null) => !!el?.closest?.('button,[role="button"],input,textarea,a,[data-selbar="1"]');

export function FileSelArea({ children }: { children: ReactNode }) {
  const area = useRef<HTMLElement | null>(null);
  const [band, setBand] = useState<Box | null>(null);
  useEffect(installSelectionKeys, []);
  useEffect(() => {
    const el = area.current;
    if (!el) return;
    const rects = () =>
      ([...el.querySelectorAll('[data-file-tile]')] as HTMLElement[]).map((x) => {
        const r = x.getBoundingClientRect();
        return { id: x.dataset.fileTile!, rect: { x: r.left, y: r.top, width: r.width, height: r.height } };
      });
    const swallowClick = () => {
      const stop = (c: Event) => {
        c.stopPropagation();
        c.preventDefault();
      };
      window.addEventListener('click', stop, { capture: true, once: true });
      setTimeout(() => window.removeEventListener('click', stop, { capture: true }), 60);
    };
    const down = (e: MouseEvent) => {
      if (e.button !== 0) return;
      const target = e.target as Element;
      const tile = target.closest?.('[data-file-tile]') as HTMLElement | null;
      if (tile) {
        // Ctrl (or Cmd) with a press adds the tile to the selection or takes it out.
        if (!(e.ctrlKey || e.metaKey)) return;
        e.preventDefault();
        toggleSel(FILES_SCOPE, tile.dataset.fileTile!);
        swallowClick();
        return;
      }
      if (isControl(target)) return;
      const start: Pt = { x: e.clientX, y: e.clientY };
      const base = e.ctrlKey || e.metaKey ? selKeys(FILES_SCOPE) : [];
      let on = false;
      const move = (m: MouseEvent) => {
        const p = { x: m.clientX, y: m.clientY };
        if (!on && !lassoStarted(start, p)) return;
        if (!on) window.getSelection?.()?.removeAllRanges();
        on = true;
        m.preventDefault();
        const b = boxOf(start, p);
        setBand(b);
        setSel(FILES_SCOPE, lassoHits(rects(), b, base));
      };
      const up = () => {
        window.removeEventListener('mousemove', move);
        window.removeEventListener('mouseup', up);
        if (on) noteBandEnded();
        setBand(null);
      };
      window.addEventListener('mousemove', move);
      window.addEventListener('mouseup', up);
    };
    el.addEventListener('mousedown', down);
    return () => el.removeEventListener('mousedown', down);
  }, []);
  // Leaving the screen forgets what was picked here.
  useEffect(() => () => void (selKeys(FILES_SCOPE).length && clearSel()), []);
  const origin = area.current?.getBoundingClientRect();
  return (
    <View ref={area as never} style={{ gap: 8, paddingBottom: 48, userSelect: band ? 'none' : undefined } as never}>
      <FileSelBar />
      {children}
      {band && origin ? (
        <View
          pointerEvents="none"
          style={{ position: 'absolute', left: band.x - origin.left, top: band.y - origin.top, width: band.width, height: band.height, borderWidth: 1.5, borderColor: '#7A0F2E', backgroundColor: 'rgba(122,15,46,0.10)', borderRadius: 4 }}
        />
      ) : null}
    </View>
  );
}

export function FileSelBar() {
  const st = useStore();
  const files = useFiles();
  const ids = liveSelected(useSel(FILES_SCOPE), files.cards);
  if (!ids.length) return null;
  const menu = () => {
    const first = getFiles().cards[ids[0]];
    clearSel();
    if (first) setTimeout(() => openFileMenu(st, first), MENU_AFTER_MS);
  };
  return (
    <View
      {...SELBAR_PROPS}
      role="toolbar"
      aria-label={st.t('x148f.selected', { count: ids.length })}
      style={{ flexDirection: 'row', flexWrap: 'wrap', alignItems: 'center', gap: 6, backgroundColor: '#7A0F2E', borderRadius: 12, paddingVertical: 6, paddingHorizontal: 10 }}
    >
      <Text style={{ flexGrow: 1, color: '#FFFFFF', fontSize: 15, fontWeight: '700' }}>{st.t('x148f.selected', { count: ids.length })}</Text>
      <Btn small label={st.t('x151c.fileMenu')} text={st.t('x151c.fileMenu')} glyph="options" color="#FFFFFF" onPress={menu} />
      <Btn small label={st.t('x150f.send')} text={st.t('x150f.send')} glyph="share" color="#FFFFFF" onPress={() => showAlert(st.t('x150f.send'), st.t('x150f.sendUnavailable'), [{ text: st.t('x98.gotIt') }])} />
      <Btn small label={st.t('x148f.delete')} text={st.t('x148f.delete')} glyph="trash" color="#FFFFFF" onPress={() => deleteSelected(st.t)} />
      <Btn small label={st.t('x148f.clearSel')} glyph="close" color="#FFFFFF" onPress={clearSel} />
    </View>
  );
}
