// The cards of a bookkeeping core as the places show them: the documents they
// hold as their count, the bookkeeping menus in place of the ordinary ones, the
// bookkeeping colour of their folder glyphs, and the core's own contents rows.
import { acctCoreById, acctCoreOf, acctHiddenItems, acctLists, acctOf, setupComplete } from '../../acct/cores';
import { openAcct } from '../../acct/guard';
import { useAcctSide } from '../../acct/side';
import { openAcctCoreMenu, openAcctListMenu } from '../../acct/ui/menus';
import type { FilesState } from '../../files';
import type { StoreValue } from '../../store/store';
import type { AppState, Category } from '../../store/types';
import { Btn, hex, openSheet } from './bits';

/** The glyph colour of a bookkeeping folder. */
export const ACCT_COLOUR = '#0E7C66';

export type AcctKind = 'core' | 'cabinet' | 'group' | 'list';

/** The bookkeeping core holding an item, if any. */
export const acctCoreIdOf = (state: AppState, id: string): string | undefined => acctCoreOf(state, id)?.id;

function listIdsOf(state: AppState, kind: AcctKind, id: string): string[] {
  const folderLists = (gid: string) => state.groups.find((g) => g.id === gid)?.listIds ?? [];
  switch (kind) {
    case 'core':
      return acctLists(state, id).map((l) => l.id);
    case 'cabinet':
      return (state.cabinets.find((k) => k.id === id)?.groupIds ?? []).flatMap(folderLists);
    case 'group':
      return folderLists(id);
    case 'list':
      return [id];
  }
}

/**
 * The documents an item of a bookkeeping core holds: the live file cards placed
 * in its lists, a document shown in several lists (its reference copies) once.
 */
export function acctDocCount(state: AppState, files: FilesState, kind: AcctKind, id: string): number {
  const lists = new Set(listIdsOf(state, kind, id));
  const docs = new Set<string>();
  for (const c of Object.values(files.cards)) {
    if (!c.deletedAt && c.place && lists.has(c.place.list)) docs.add(c.dupOf || c.id);
  }
  return docs.size;
}

/** The menu of a bookkeeping drawer or folder: its names are fixed; the hidden items. */
export function openAcctItemMenu(st: StoreValue, title: string, coreId: string): void {
  openSheet({
    title,
    info: st.t('acctForm.menu.listInfo'),
    rows: [{ label: st.t('acctForm.menu.hidden'), glyph: 'info', onPress: () => openAcct({ kind: 'hidden', coreId }) }],
  });
}

/** The bookkeeping menu that replaces an item's ordinary one; false when the item is not bookkeeping's. */
export function openAcctMenuFor(st: StoreValue, kind: AcctKind, id: string, title: string): boolean {
  const coreId = acctCoreIdOf(st.state, id);
  if (!coreId) return false;
  if (kind === 'core') openAcctCoreMenu(st, coreId, 'places');
  else if (kind === 'list') {
    const list = st.state.categories.find((l) => l.id === id) as Category | undefined;
    if (list) openAcctListMenu(st, list, coreId);
  } else openAcctItemMenu(st, title, coreId);
  return true;
}

/** The start of a bookkeeping core's contents: the setup prompt while the setup is open. */
export function AcctSetupPrompt({ coreId, st }: { coreId: string; st: StoreValue }) {
  const side = useAcctSide();
  const core = acctCoreById(st.state, coreId);
  const a = acctOf(core);
  if (!a) return null;
  const setup = side.setups[coreId];
  const done = (a as { setupDone?: boolean }).setupDone || (setup && setupComplete(setup, a.mode));
  if (done) return null;
  const label = st.t(a.mode === 'home' ? 'x17acct.completeFamily' : 'x17acct.completeBiz');
  return <Btn label={label} text={label} glyph="add" bg={hex(st.appColor)} onPress={() => openAcct({ kind: 'setup', coreId })} />;
}

/** The end of a bookkeeping core's contents: how many of its items are hidden, opening them. */
export function AcctHiddenRow({ coreId, st }: { coreId: string; st: StoreValue }) {
  const hidden = acctHiddenItems(st.state, coreId);
  const n = hidden.lists.length + hidden.cards.length;
  if (!n) return null;
  const label = st.t('acctForm.hiddenN', { count: n });
  return <Btn label={label} text={label} glyph="info" onPress={() => openAcct({ kind: 'hidden', coreId })} />;
}
