// Where later subsystems plug into the store. Each slot starts with the plain
// behaviour (accept, no accounting names, the basic archive view, the basic
// repeating-list step) and is replaced when its subsystem is installed.
import type { AcctNamer } from './names';
import { recurringMoves as plainRecurringMoves, type RecurringResult } from './recurring';
import { withoutArchivedPlain } from './archiveView';
import type { AppState } from './types';

export interface ShareSnapshots {
  /** Structure snapshot: which shared roots are missing, and the children of each shared container. */
  structure(state: AppState): { gone: unknown; lists: unknown };
  /** Every record in a view-only share, without personal and local-only fields. */
  viewOnly(state: AppState): unknown;
}

export interface AlertButton {
  key: string;
  text: string;
  onPress?: () => void;
}
export interface AlertRequest {
  title: string;
  body: string;
  buttons: AlertButton[];
  /** Offer a close button as well. */
  closable: boolean;
}

export interface StorePlugins {
  /** Bookkeeping: a reason when the change breaks an accounting core's fixed structure. */
  accountingGuard: ((prev: AppState, next: AppState) => string | null | undefined) | null;
  /** Sharing rules: the snapshots the shared-data guard compares. */
  shareSnapshots: ShareSnapshots | null;
  /** The state every screen sees: without archived items. */
  withoutArchived: (state: AppState) => AppState;
  /** Repeating lists taking over the reminders of tasks moved into them. */
  recurringMoves: (prev: AppState, next: AppState, now: Date) => RecurringResult;
  /** Fixed names of accounting records. */
  acctName: AcctNamer | null;
  /** The alert service; the platform alert until the interface kit installs its own. */
  showAlert: (a: AlertRequest) => void;
  /** The synchroniser: forget what is believed to be synchronised. */
  forgetSynced: () => void;
  /** Device language when the settings name none. */
  deviceLanguage: () => string;
  /** Support address named in the load warning. */
  supportEmail: string;
}

function platformAlert(a: AlertRequest): void {
  try {
    if (typeof window !== 'undefined' && typeof window.alert === 'function') window.alert(a.title + '\n\n' + a.body);
  } catch {
    // No alert available (tests, headless): nothing to show it with.
  }
}

function navigatorLanguage(): string {
  const langs = ['he', 'en', 'zh', 'es', 'ar', 'ru', 'ja'];
  try {
    const list = typeof navigator !== 'undefined' ? (navigator.languages?.length ? navigator.languages : [navigator.language]) : [];
    for (const l of list) {
      const code = String(l || '').toLowerCase().split(/[-_]/)[0];
      if (code === 'iw') return 'he';
      if (langs.includes(code)) return code;
    }
  } catch {
    // fall through
  }
  return 'en';
}

export const defaultPlugins = (): StorePlugins => ({
  accountingGuard: null,
  shareSnapshots: null,
  withoutArchived: withoutArchivedPlain,
  recurringMoves: plainRecurringMoves,
  acctName: null,
  showAlert: platformAlert,
  forgetSynced: () => {},
  deviceLanguage: navigatorLanguage,
  supportEmail: 'support@tallora.app',
});

export const plugins: StorePlugins = defaultPlugins();

/** Installs one or more plug-ins; later subsystems call this at start. */
export function installStorePlugins(p: Partial<StorePlugins>): void {
  Object.assign(plugins, p);
}
/** Back to the plain behaviour (tests). */
export function resetStorePlugins(): void {
  Object.assign(plugins, defaultPlugins());
}
