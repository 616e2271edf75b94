// The work-window chooser: one window (cards, the content in their place) or two (side by side).
import type { StoreValue } from '../../store/store';
import { getWorkMode, setWorkMode, type WorkMode } from '../../wide/splitViews';
import { openSheet } from './bits';

export function openWorkModes(st: StoreValue): void {
  const now = getWorkMode();
  // Choosing the mode already on goes back to each screen's own view.
  const pick = (m: WorkMode) => () => setWorkMode(now === m ? 'default' : m);
  openSheet({
    title: st.t('x148c.work'),
    rows: [
      { label: st.t('x148c.workOne'), glyph: 'work', marked: now === 'menu', onPress: pick('menu') },
      { label: st.t('x148c.workTwo'), glyph: 'work', marked: now === 'two', onPress: pick('two') },
    ],
  });
}
