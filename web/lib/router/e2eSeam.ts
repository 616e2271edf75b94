// Handles for the browser scenarios; only the e2e build includes them.
import { undoStack } from '../store/undo';
import { getPageStore } from '../store/store';
import { getWideState } from '../wide/state';
import { nav } from '../wide/nav';
import { setAccount, type Account } from './account';
import { stopAccountSource } from '../account/install';

export function installE2eSeam(): void {
  (window as unknown as { __tlFrame: unknown }).__tlFrame = {
    setAccount: (a: Account) => {
      stopAccountSource();
      setAccount(a);
    },
    nav,
    wide: () => {
      const s = getWideState();
      return { stacks: s.stacks, history: s.history, tab: s.tab };
    },
    undoCount: () => undoStack.count,
    record: () => getPageStore().update((st) => ({ ...st, settings: { ...st.settings, e2eMark: Date.now() } })),
    setLanguage: (language: string) => getPageStore().updateSettings({ language } as never),
  };
}
