// The bookkeeping prompt host of a signed-in user: binds the bookkeeping
// logic to the record store, starts it once the files are loaded, raises the
// daily reminder of documents waiting for a check, and shows the prompts at a
// quiet moment, or the review and duplicate sheets when they are open.
import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { Text } from 'react-native';
import { OptionsSheet, useKitDir, anyUnsaved } from '../../kit';
import { anyModalOpen } from '../../modals/registry';
import { filesLoaded, getFiles, subscribeFiles } from '../../files';
import { useAccount } from '../../router/account';
import { getPageStore, useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { bindAcctUi, identifiedToday, setDupListener, startAcctUi, stopAcctUi, toIdentify } from '../acctUi';
import { hasAcctCore } from '../guard';
import { DupSheet } from './DupSheet';
import { Button, ButtonRow } from './form';
import { ReviewSheet } from './ReviewSheet';
import { acctPrompts, addPrompt, clearPrompts, closeReviewSheet, openDup, promptKey, subscribeAcctUi, useAcctPrompts, useOpenReview, type AcctPrompt } from './uiState';

export const DAILY_KEY = 'tallora.acct.daily.v1:';
export const DAILY_FIRST_MS = 2500;
export const STACK_DELAY_MS = 600;
export const STACK_RETRY_MS = 3000;

export const localDay = (d = new Date()) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;

/** The daily check: once a local day, a prompt when documents wait. */
export function dailyCheck(uid: string, o: { storage?: Pick<Storage, 'getItem' | 'setItem'> | null; now?: Date } = {}): void {
  const state = getPageStore().getState();
  if (!hasAcctCore(state)) return;
  const storage = o.storage === undefined ? (typeof localStorage !== 'undefined' ? localStorage : null) : o.storage;
  const today = localDay(o.now);
  let last: string | null = null;
  try {
    last = storage?.getItem(DAILY_KEY + uid) ?? null;
  } catch {
    last = null;
  }
  if (last === today) return;
  try {
    storage?.setItem(DAILY_KEY + uid, today);
  } catch {
    // Without storage the prompt may come again; nothing is lost.
  }
  const files = getFiles();
  const waiting = toIdentify(state, files);
  if (waiting.length) addPrompt({ kind: 'daily', n: waiting.length, coreIds: [...new Set(waiting.map((c) => c.idCore ?? ''))].filter(Boolean), today: identifiedToday(files, today) });
}

function useFilesLoaded(): boolean {
  return useSyncExternalStore(subscribeFiles, filesLoaded, filesLoaded);
}

function Stack({ prompts, onClose, onHide }: { prompts: AcctPrompt[]; onClose: () => void; onHide: () => void }) {
  const st = useStore();
  const dir = useKitDir();
  return (
    <OptionsSheet visible title={prompts.length > 1 ? st.t('x17acctui.stackTitle') : prompts[0]?.kind === 'dup' ? st.t('x17acctui.dupTitle') : st.t('x17acctui.dailyTitle')} onClose={onClose}>
      {prompts.map((p) =>
        p.kind === 'daily' ? (
          <ButtonRow key={promptKey(p)}>
            <Text style={{ flex: 1, fontSize: 15, ...dir.text }}>{st.t('x17acctui.dailyBody', { count: p.n }) + (p.today ? '\n' + st.t('x17acctui.dailyToday', { n: p.today }) : '')}</Text>
            <Button kind="plain" label={st.t('x17acctui.later')} onPress={onClose} />
            <Button label={st.t('x17acctui.dailyGo')} onPress={() => { onClose(); nav.push('/toidentify'); }} />
          </ButtonRow>
        ) : (
          <ButtonRow key={promptKey(p)}>
            <Text style={{ flex: 1, fontSize: 15, ...dir.text }}>{st.t('x17acctui.dupOpen')}</Text>
            <Button label={st.t('x17acctui.open')} onPress={() => { onHide(); openDup(p.fileId, true); }} />
          </ButtonRow>
        ),
      )}
      <ButtonRow>
        <Button kind="plain" label={st.t('x17acctui.hide')} onPress={onHide} />
      </ButtonRow>
    </OptionsSheet>
  );
}

export function PromptHost() {
  const st = useStore();
  const account = useAccount();
  const uid = account?.uid ?? null;
  const loaded = useFilesLoaded();
  const prompts = useAcctPrompts();
  const open = useOpenReview();
  const [shown, setShown] = useState(false);
  const hidden = useRef(new Set<string>());
  const stRef = useRef(st);
  stRef.current = st;

  // The bookkeeping logic reads and changes the record store as the program itself, without undo.
  useEffect(() => {
    bindAcctUi({ get: () => getPageStore().getState(), update: (fn) => void getPageStore().update(fn, { system: true, undo: false }) });
    return () => bindAcctUi(null);
  }, []);

  useEffect(() => {
    if (!st.ready || !loaded || !uid) return undefined;
    setDupListener((n) => addPrompt({ kind: 'dup', fileId: n.fileId, existing: n.existing }));
    startAcctUi(uid);
    return () => {
      stopAcctUi();
      setDupListener(null);
      clearPrompts();
      closeReviewSheet();
    };
  }, [st.ready, loaded, uid]);

  // The daily check, and hidden prompts shown again, on each return to the foreground.
  useEffect(() => {
    if (!st.ready || !uid) return undefined;
    const first = setTimeout(() => dailyCheck(uid), DAILY_FIRST_MS);
    const onVis = () => {
      if (document.visibilityState !== 'visible') return;
      hidden.current.clear();
      dailyCheck(uid);
    };
    document.addEventListener('visibilitychange', onVis);
    return () => {
      clearTimeout(first);
      document.removeEventListener('visibilitychange', onVis);
    };
  }, [st.ready, uid]);

  // The stack waits for a quiet moment: no other popup, nothing unsaved.
  useEffect(() => {
    if (shown || open || !prompts.length || prompts.every((p) => hidden.current.has(promptKey(p)))) return undefined;
    let retry: ReturnType<typeof setInterval> | null = null;
    const tryShow = () => {
      if (anyModalOpen() || anyUnsaved()) return false;
      setShown(true);
      return true;
    };
    const first = setTimeout(() => {
      if (!tryShow()) retry = setInterval(() => tryShow() && retry && clearInterval(retry), STACK_RETRY_MS);
    }, STACK_DELAY_MS);
    return () => {
      clearTimeout(first);
      if (retry) clearInterval(retry);
    };
  }, [prompts, shown, open]);

  useEffect(() => subscribeAcctUi(() => acctPrompts().length || setShown(false)), []);

  if (open?.kind === 'review') return <ReviewSheet key={open.fileId} fileId={open.fileId} onClose={closeReviewSheet} />;
  if (open?.kind === 'dup') return <DupSheet key={open.fileId} fileId={open.fileId} onClose={closeReviewSheet} />;
  if (!shown || !prompts.length) return null;
  return (
    <Stack
      prompts={prompts}
      onClose={() => {
        setShown(false);
        clearPrompts();
      }}
      onHide={() => {
        for (const p of prompts) hidden.current.add(promptKey(p));
        setShown(false);
      }}
    />
  );
}
