// Documents as the bookkeeping screens show them: the ledger's reading of a
// file card, kept fresh while the ledger changes.
import { useEffect, useState } from 'react';
import type { FileCard } from '../../files';
import type { StoreValue } from '../../store/store';
import { acctCoreById, acctOf } from '../cores';
import { getLedger, readyDb, watchLedger, type LedgerDoc, type LedgerView } from '../ledger';
import { fmtDay, fmtMoney } from '../format';
import { openReview } from './uiState';
import { docIdOf } from '../kinds';

/** The ledger view, re-read on every ledger change and when another ledger opens. */
export function useLedgerView(): LedgerView {
  const [view, setView] = useState<LedgerView>(() => getLedger());
  useEffect(() => {
    let unsub: (() => void) | null = null;
    const attach = () => {
      unsub?.();
      const db = readyDb();
      setView(getLedger());
      unsub = db ? db.subscribe(() => setView(getLedger())) : null;
    };
    attach();
    const stop = watchLedger(attach);
    return () => {
      stop();
      unsub?.();
    };
  }, []);
  return view;
}

export { docIdOf } from '../kinds';

export const ledgerDocOf = (card: Pick<FileCard, 'id' | 'dupOf'>, view: LedgerView = getLedger()): LedgerDoc | undefined => view.docs[docIdOf(card)];

/** Date and total of a document, as its core's country writes them. */
export function docLine(st: StoreValue, card: FileCard, view: LedgerView = getLedger()): string {
  const d = ledgerDocOf(card, view);
  if (!d) return '';
  const a = acctOf(acctCoreById(st.state, d.coreId ?? ''));
  const country = a?.country;
  const parts = [d.issuedAt ? fmtDay(d.issuedAt, country, st.lang) : '', typeof d.total === 'number' ? fmtMoney(d.total, d.currency || a?.currency, country, st.lang) : ''];
  return parts.filter(Boolean).join(' · ');
}

/** Opens a document's review sheet (the source card's). */
export const openDocument = (fileId: string) => openReview(fileId);
