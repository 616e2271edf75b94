// The bookkeeping host of a signed-in user: binds the side data and the
// ledger to the user, offers the introduction and the next tax year, keeps the
// core names in the current language and shows the open bookkeeping sheet.
import { useEffect, useRef, useSyncExternalStore } from 'react';
import { currentAlert, showAlert } from '../../alerts/queue';
import { anyModalOpen } from '../../modals/registry';
import { anyUnsaved } from '../../kit';
import { deviceId } from '../../account';
import { useAccount } from '../../router/account';
import { useStore, type StoreValue } from '../../store/store';
import { nav } from '../../wide/nav';
import { acctCores, acctCoreTitle, acctOf, hasNextYear, nextYearCore, nextYearOffer, onAcctBundleRestored, syncStaffCards } from '../cores';
import { restoreMany, setFiles } from '../../files';
import { acctSheet, acctText, closeAcct, openAcct, subscribeAcct } from '../guard';
import { deviceLedgerStore, initLedger, ledgerOwner } from '../acctStore';
import { bindAcctSide, carryClasses, setupOf, subscribeAcctSide } from '../side';
import { AcctSheets } from './AcctSheets';
import { markPref } from './CreateSheet';
import { makeNextYear } from './nextYear';

export const INTRO_DELAY_MS = 2500;
export const NEXT_YEAR_DELAY_MS = 4000;
export const SETUP_OPEN_DELAY_MS = 300;
export const QUIET_RETRY_MS = 500;

const prefOf = (st: StoreValue, key: string) => st.fullState.prefs?.[key];

export { makeNextYear } from './nextYear';

export function offerNextYear(st: StoreValue, now: Date = new Date()): void {
  const state = st.store.getState();
  const core = nextYearOffer(state, now, (id) => state.prefs?.['acct.dec.' + id] === '1');
  if (!core || hasNextYear(state, core.id)) return;
  const a = acctOf(core)!;
  const next = String(parseInt(a.year, 10) + 1);
  showAlert(acctText(st.t, 'decAsk', a.mode, { y: next }), st.t('x17acct.decBody', { old: acctCoreTitle(a, st.lang) }), [
    { text: st.t('x17acct.dontShow'), onPress: () => markPref(st, 'acct.dec.' + core.id) },
    { text: st.t('x17acct.later') },
    {
      text: st.t('x17acct.yes'),
      onPress: () => {
        const id = makeNextYear(st, core.id);
        if (id) st.notify(acctText(st.t, 'decMade', a.mode), 'checkmark-circle-outline', 3000);
      },
    },
  ]);
}

export function AcctHost() {
  const st = useStore();
  const account = useAccount();
  const uid = account?.uid ?? null;
  const sheet = useSyncExternalStore(subscribeAcct, acctSheet, acctSheet);
  const stRef = useRef(st);
  stRef.current = st;

  useEffect(() => {
    if (!uid) return;
    void bindAcctSide(uid);
    if (ledgerOwner() !== uid) void initLedger(deviceLedgerStore(uid), deviceId(), uid).catch(() => undefined);
  }, [uid]);

  // The introduction once, and the next tax year in December and January: timed from the first
  // moment the store is ready for this user, whatever the store does meanwhile.
  const offered = useRef<string | null>(null);
  const timers = useRef<ReturnType<typeof setTimeout>[]>([]);
  useEffect(() => {
    if (!st.ready || !uid || offered.current === uid) return;
    offered.current = uid;
    // The offer waits for a quiet moment: a first-run dialog or an open form comes first.
    const intro = () => {
      const s = stRef.current;
      if (prefOf(s, 'acct.intro17') === '1' || acctCores(s.store.getState()).length) return;
      if (anyModalOpen() || anyUnsaved() || currentAlert()) {
        timers.current.push(setTimeout(intro, QUIET_RETRY_MS));
        return;
      }
      markPref(s, 'acct.intro17');
      showAlert(s.t('x17acct.introTitle'), s.t('x17acct.introBody'), [
        { text: s.t('x17acct.later') },
        { text: s.t('x17acct.setupNow'), onPress: () => setTimeout(() => openAcct({ kind: 'setup', mode: 'business' }), SETUP_OPEN_DELAY_MS) },
      ]);
    };
    timers.current.push(
      setTimeout(intro, INTRO_DELAY_MS),
      setTimeout(() => offerNextYear(stRef.current), NEXT_YEAR_DELAY_MS),
    );
  }, [st.ready, uid]);
  useEffect(() => () => timers.current.forEach(clearTimeout), []);

  // A restored core brings its documents back from the files trash.
  useEffect(() => onAcctBundleRestored((ids) => setFiles((f) => restoreMany(f, ids))), []);

  // Staff cards follow the setups.
  useEffect(() => {
    if (!st.ready) return undefined;
    const run = () => stRef.current.update((s) => syncStaffCards(s, (id) => setupOf(id)), { system: true, undo: false });
    run();
    return subscribeAcctSide(run);
  }, [st.ready]);

  // Core names follow the language.
  useEffect(() => {
    if (!st.ready) return;
    st.update(
      (s) => {
        let changed = false;
        const cores = (s.cores ?? []).map((c) => {
          const a = acctOf(c);
          if (!a) return c;
          const name = acctCoreTitle(a, st.lang);
          if (name === c.name) return c;
          changed = true;
          return { ...c, name };
        });
        return changed ? { ...s, cores } : s;
      },
      { system: true, undo: false },
    );
  }, [st.ready, st.lang]); // eslint-disable-line react-hooks/exhaustive-deps

  if (!sheet) return null;
  return (
    <AcctSheets
      sheet={sheet}
      onClose={closeAcct}
      onCreated={(coreId) => {
        closeAcct();
        nav.push('/acct/' + coreId);
        setTimeout(() => openAcct({ kind: 'setup', coreId }), SETUP_OPEN_DELAY_MS);
      }}
    />
  );
}
