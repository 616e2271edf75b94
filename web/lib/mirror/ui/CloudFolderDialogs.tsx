// The mirror's per-account host: starts it for the signed-in account, gives
// it the organizer, and shows its prompts and the folder chooser.
import { useEffect, useRef, useState } from 'react';
import { useI18n } from '../../i18n/react';
import { useAccount } from '../../router/account';
import { getPageStore } from '../../store/store';
import { newId } from '../../store/ids';
import { getFiles, subscribeFiles } from '../../files/store';
import {
  answerGone, answerPrevFolder, cloudAppChanged, cloudStatus, dailyDue, goneCount, goneShouldShow, markDaily, markGoneShown,
  markMixShown, mixShouldShow, onCloudEvent, onCloudSideNudge, registerCloudBridge, startCloudFolder, useCloudStatus,
} from '../controller';
import { readyDb } from '../../acct/ledger';
import { cloudLedgerTransport, syncAcctSideCloud } from '../side';
import { CloudChooser } from './CloudChooser';
import { isLocked } from '../../lock/lock';
import { anyModalOpen } from '../../modals/registry';
import { currentAlert } from '../../alerts/queue';
import { openCloudChooser } from './chooserOpen';
import { CloudPrompt, type PromptButton } from './CloudPrompt';

const GONE_CHECK_MS = 1_800_000;
const NO_CLOUD_AFTER_MS = 15_000;
const CHOOSE_OPEN_MS = 2500;
const QUIET_RETRY_MS = 500;

type Shown =
  | { kind: 'prev' }
  | { kind: 'gone'; count: number }
  | { kind: 'goneDone'; title: string; body: string }
  | { kind: 'mix' }
  | { kind: 'mig'; count: number }
  | { kind: 'full' }
  | { kind: 'noCloud' };

const liveCount = () => Object.values(getFiles().cards).filter((c) => !c.deletedAt).length;

/** Gives the mirror the organizer's state; a hierarchy or language change asks for a pass. */
function useOrganizerBridge(): void {
  const store = getPageStore();
  const { lang } = useI18n();
  useEffect(() => {
    registerCloudBridge({
      getState: () => store.getSnapshot().fullState,
      update: (fn) => void store.update(fn, { system: true, undo: false }),
      lang: () => store.getSnapshot().lang,
      newId: () => newId(),
      flush: () => store.flush(),
    });
    return () => registerCloudBridge(null);
  }, [store]);
  const tree = useRef<unknown[]>([]);
  useEffect(() => {
    const look = () => {
      const s = store.getSnapshot().fullState;
      const next = [s.categories, s.groups, s.cabinets, s.cores, s.folders];
      if (tree.current.length && next.some((x, i) => x !== tree.current[i])) cloudAppChanged();
      tree.current = next;
    };
    look();
    return store.subscribe(look);
  }, [store]);
  const firstLang = useRef(true);
  useEffect(() => {
    if (firstLang.current) firstLang.current = false;
    else cloudAppChanged();
  }, [lang]);
}

export function CloudFolderDialogs() {
  const { t } = useI18n();
  const account = useAccount();
  const uid = account && typeof account === 'object' ? account.uid : null;
  const guest = !!(account && typeof account === 'object' && account.isAnonymous);
  const st = useCloudStatus();
  const [shown, setShown] = useState<Shown | null>(null);
  const queue = useRef<Shown[]>([]);
  useOrganizerBridge();

  const show = (s: Shown) => {
    setShown((cur) => {
      if (cur) {
        if (!queue.current.some((q) => q.kind === s.kind)) queue.current.push(s);
        return cur;
      }
      return s;
    });
  };
  const close = () => setShown(queue.current.shift() ?? null);

  useEffect(() => startCloudFolder(uid, guest), [uid, guest]);

  useEffect(
    () =>
      onCloudEvent((e) => {
        if (e.type === 'prev') show({ kind: 'prev' });
        else if (e.type === 'migrated') show({ kind: 'mig', count: e.count });
        else if (e.type === 'full' && dailyDue('full')) {
          markDaily('full');
          show({ kind: 'full' });
        }
      }),
    [],
  );

  useEffect(() => {
    if (!uid || guest) return;
    // After ready passes: the accounting side data and the ledger's shards travel through the side folder.
    return onCloudSideNudge(() => {
      void syncAcctSideCloud(uid).catch(() => 'skip');
      const db = readyDb();
      const transport = cloudLedgerTransport(uid);
      if (db && transport) void db.sync(transport).catch(() => undefined);
    });
  }, [uid, guest]);

  // Gone files: at mount, after passes, and every half hour, at most every 12 hours.
  useEffect(() => {
    const look = () => {
      if (goneShouldShow()) {
        markGoneShown();
        show({ kind: 'gone', count: goneCount() });
      }
    };
    look();
    const id = setInterval(look, GONE_CHECK_MS);
    const off = onCloudEvent((e) => e.type === 'gone' && look());
    return () => {
      clearInterval(id);
      off();
    };
  }, [uid]);

  useEffect(() => {
    if (st.state === 'prev') show({ kind: 'prev' });
    if (st.state === 'ready' && mixShouldShow()) show({ kind: 'mix' });
  }, [st.state, st.mixed]);

  // No folder chosen: the chooser opens once a day; more documents without a folder are pointed out once a day.
  // It waits behind the lock and for any dialog or alert already up, so it never covers them.
  useEffect(() => {
    if (st.state !== 'choose') return;
    if (!dailyDue('choose')) return;
    let id: ReturnType<typeof setTimeout>;
    const offer = () => {
      if (cloudStatus().state !== 'choose' || !dailyDue('choose')) return;
      if (isLocked() || anyModalOpen() || currentAlert()) {
        id = setTimeout(offer, QUIET_RETRY_MS);
        return;
      }
      markDaily('choose', liveCount());
      openCloudChooser();
    };
    id = setTimeout(offer, CHOOSE_OPEN_MS);
    return () => clearTimeout(id);
  }, [st.state, uid]);
  useEffect(() => {
    const mounted = Date.now();
    let last = liveCount();
    return subscribeFiles(() => {
      const n = liveCount();
      const grew = n > last;
      last = n;
      const state = cloudStatus().state;
      if (!grew || Date.now() - mounted < NO_CLOUD_AFTER_MS || (state !== 'choose' && state !== 'error')) return;
      if (!dailyDue('noCloud')) return;
      markDaily('noCloud');
      show({ kind: 'noCloud' });
    });
  }, [uid]);

  let prompt = null;
  if (shown?.kind === 'prev') {
    prompt = (
      <CloudPrompt visible title={t('x17cloud.prevTitle')} icon="cloud-outline" body={t('x17cloud.prevBody')} onClose={close}
        buttons={[
          { label: t('x17cloud.prevNo'), kind: 'plain', onPress: () => { void answerPrevFolder(false); close(); } },
          { label: t('x17cloud.prevYes'), kind: 'main', onPress: () => { void answerPrevFolder(true); close(); } },
        ]} />
    );
  } else if (shown?.kind === 'gone') {
    const approve = async (dont: boolean) => {
      await answerGone(dont ? 'dontShow' : 'approve');
      if (dont) setShown({ kind: 'goneDone', title: t('x17cloud.goneTrashed'), body: t('x17cloud.goneTrashedBody') });
      else close();
    };
    const restore = async () => {
      const { manual } = await answerGone('restore');
      if (manual > 0) setShown({ kind: 'goneDone', title: t('x17cloud.goneRestore'), body: t('x17cloud.goneManual', { count: manual }) });
      else close();
    };
    const buttons: PromptButton[] = [
      { label: t('x17cloud.goneRestore'), kind: 'plain', icon: 'arrow-undo', onPress: () => void restore() },
      { label: t('x17cloud.goneApprove'), kind: 'danger', icon: 'trash-outline', onPress: (dont) => void approve(dont) },
    ];
    prompt = (
      <CloudPrompt visible title={t('x17cloud.goneTitle')} icon="trash-outline" dontShow onClose={close} buttons={buttons}
        body={shown.count === 1 ? t('x17cloud.goneBodyOne') : t('x17cloud.goneBody', { count: shown.count })} />
    );
  } else if (shown?.kind === 'goneDone') {
    prompt = <CloudPrompt visible title={shown.title} body={shown.body} onClose={close} buttons={[{ label: t('x17cloud.ok'), kind: 'main', onPress: close }]} />;
  } else if (shown?.kind === 'mix') {
    prompt = (
      <CloudPrompt visible title={t('x17cloud.mixTitle')} icon="cloud-outline" body={t('x17cloud.mixBody')} dontShow
        onClose={() => { markMixShown(false); close(); }}
        buttons={[{ label: t('x17cloud.ok'), kind: 'main', onPress: (never) => { markMixShown(never); close(); } }]} />
    );
  } else if (shown?.kind === 'mig') {
    prompt = <CloudPrompt visible title={t('x17cloud.migTitle')} icon="cloud-outline" body={t('x17cloud.migBody', { count: shown.count })} onClose={close}
      buttons={[{ label: t('x17cloud.ok'), kind: 'main', onPress: close }]} />;
  } else if (shown?.kind === 'full') {
    prompt = <CloudPrompt visible title={t('x17cloud.fullTitle')} icon="cloud-outline" body={t('x17cloud.fullBody')} onClose={close}
      buttons={[{ label: t('x17cloud.ok'), kind: 'main', onPress: close }]} />;
  } else if (shown?.kind === 'noCloud') {
    prompt = <CloudPrompt visible title={t('x17cloud.noCloudTitle')} icon="cloud-outline" body={t('x17cloud.noCloudBody')} onClose={close}
      buttons={[
        { label: t('x17cloud.ok'), kind: 'plain', onPress: close },
        { label: t('x17cloud.choose'), kind: 'main', onPress: () => { close(); openCloudChooser(); } },
      ]} />;
  }
  return (
    <>
      <CloudChooser />
      {prompt}
    </>
  );
}
