// The provider every screen reaches the document through.
import { createContext, useContext, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from 'react';
import { RecordStore, type Change, type DoneFlash, type Notice, type UpdateOptions } from './core';
import * as N from './names';
import { plugins } from './plugins';
import type { Params } from './t';
import type { AppSettings, AppState, Cabinet, Category, Group, SmartCard } from './types';

export type { UpdateOptions, Change, Notice, DoneFlash } from './core';

export interface StoreValue {
  ready: boolean;
  state: AppState;
  fullState: AppState;
  lang: string;
  rtl: boolean;
  t: (key: string, params?: Params) => string;
  update: (fn: Change, options?: UpdateOptions) => boolean;
  updateSettings: (patch: Partial<AppSettings>) => void;
  appColor: string;
  categoryName: (list: Category) => string;
  listTitle: (list: Category) => string;
  categoryColor: (list: Category) => string;
  groupName: (folder: Group) => string;
  groupTitle: (folder: Group) => string;
  folderName: (card: SmartCard) => string;
  cabinetTitle: (drawer: Cabinet) => string;
  listNameTaken: (name: string, exceptId?: string | null) => boolean;
  groupNameTaken: (name: string, exceptId?: string | null) => boolean;
  listNameInUse: (name: string, exceptId?: string | null) => boolean;
  groupNameInUse: (name: string, exceptId?: string | null) => boolean;
  listNameInGroups: (name: string, folderIds: readonly string[], exceptId?: string | null) => boolean;
  folderNameTaken: (name: string, exceptId?: string | null) => boolean;
  askDuplicate: (t: (k: string) => string, name: string, proceed: () => void) => void;
  warnDuplicate: (t: (k: string) => string) => void;
  notice: Notice | null;
  notify: (text: string, icon?: string, ms?: number) => void;
  doneFlash: DoneFlash | null;
  flashDone: (x: number, y: number) => void;
  clearFlash: () => void;
  /** The store itself, for services that work outside React. */
  store: RecordStore;
}

const Ctx = createContext<StoreValue | null>(null);

let pageStore: RecordStore | null = null;
/** The page's one store (created on first use); background services read and change through it. */
export function getPageStore(): RecordStore {
  pageStore ??= new RecordStore({ global: true });
  return pageStore;
}

export function AppStoreProvider({ children, store }: { children?: ReactNode; store?: RecordStore }) {
  const [s] = useState(() => store ?? getPageStore());
  useEffect(() => {
    void s.start();
    s.attachWindow();
    return () => s.detachWindow();
  }, [s]);
  const snap = useSyncExternalStore(s.subscribe, s.getSnapshot, s.getSnapshot);

  const value = useMemo<StoreValue>(() => {
    const t = (key: string, params?: Params) => s.t(key, params);
    const ctx: N.NameContext = { state: snap.state, t, acctName: plugins.acctName };
    return {
      ready: snap.ready,
      state: snap.state,
      fullState: snap.fullState,
      lang: snap.lang,
      rtl: snap.rtl,
      t,
      update: s.update,
      updateSettings: s.updateSettings,
      appColor: snap.fullState.settings.background,
      categoryName: (l) => N.categoryName(l, ctx),
      listTitle: (l) => N.listTitle(l, ctx),
      categoryColor: (l) => l?.color || snap.fullState.settings.background,
      groupName: (g) => N.groupName(g, ctx),
      groupTitle: (g) => N.groupTitle(g, ctx),
      folderName: (f) => N.folderName(f, ctx),
      cabinetTitle: (k) => N.cabinetTitle(k, ctx),
      listNameTaken: (n, x) => N.listNameTaken(n, x, ctx),
      groupNameTaken: (n, x) => N.groupNameTaken(n, x, ctx),
      listNameInUse: (n, x) => N.listNameInUse(n, x, ctx),
      groupNameInUse: (n, x) => N.groupNameInUse(n, x, ctx),
      listNameInGroups: (n, ids, x) => N.listNameInGroups(n, ids, x, ctx),
      folderNameTaken: (n, x) => N.folderNameTaken(n, x, ctx),
      askDuplicate: s.askDuplicate,
      warnDuplicate: s.warnDuplicate,
      notice: snap.notice,
      notify: (text, icon, ms) => s.notify(text, icon, ms),
      doneFlash: snap.doneFlash,
      flashDone: s.flashDone,
      clearFlash: s.clearFlash,
      store: s,
    };
  }, [s, snap]);

  return <Ctx.Provider value={value}>{children}</Ctx.Provider>;
}

export function useStore(): StoreValue {
  const v = useContext(Ctx);
  if (!v) throw new Error('useStore must be used inside AppStoreProvider');
  return v;
}
