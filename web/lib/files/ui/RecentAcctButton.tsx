// The header button of Instant Files that lists the documents which came into
// bookkeeping in the last 30 days; a row opens the document's review.
import { acctCores, acctLists } from '../../acct/cores';
import { getLedger } from '../../acct/ledger';
import { recentGroups } from '../../acct/kinds';
import { openReview } from '../../acct/ui/uiState';
import { formatDate } from '../../i18n/format';
import { Btn, openSheet, type SheetRow } from '../../places/ui/bits';
import type { StoreValue } from '../../store/store';
import { useStore } from '../../store/store';
import { cardTitle } from '../queries';
import { getFiles } from '../store';

export function openRecentAcct(st: StoreValue): void {
  const lists = new Set<string>();
  for (const c of acctCores(st.state)) for (const l of acctLists(st.state, c.id)) lists.add(l.id);
  const cards = Object.values(getFiles().cards).filter((c) => c.place && lists.has(c.place.list));
  const days = recentGroups(cards, getLedger());
  const rows: SheetRow[] = [];
  for (const d of days) {
    const [y, m, day] = d.day.split('-').map(Number);
    rows.push({ label: formatDate(st.lang, new Date(y, m - 1, day)), note: true });
    for (const { card, ok } of d.cards) rows.push({ label: cardTitle(card), glyph: 'files', marked: ok, onPress: () => openReview(card.id) });
  }
  openSheet({ title: st.t('insfBar.recentAcct'), info: st.t(rows.length ? 'insfBar.recentInfo' : 'insfBar.recentEmpty'), rows });
}

/** Shown only while an accounting core is usable. */
export function RecentAcctButton() {
  const st = useStore();
  if (!acctCores(st.state).length) return null;
  return <Btn label={st.t('insfBar.recentAcct')} glyph="history" onPress={() => openRecentAcct(st)} />;
}
