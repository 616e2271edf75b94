// The menus of an accounting core and of its lists.
import { confirm, openSheet, askName, SHEET_DELAY, type SheetRow } from '../../places/ui/bits';
import { getFiles, setFiles, trashMany } from '../../files';
import type { StoreValue } from '../../store/store';
import type { Category } from '../../store/types';
import { nav } from '../../wide/nav';
import { acctCoreById, acctCoreTitle, acctLists, acctOf, deleteAcctCore, hasNextYear, setAcctHidden } from '../cores';
import { acctCanHide, openAcct } from '../guard';
import { makeNextYear } from './nextYear';

const later = (fn: () => void) => setTimeout(fn, SHEET_DELAY);

/** The document cards of a core: cards placed in its lists. */
export function coreFileIds(st: StoreValue, coreId: string): string[] {
  const lists = new Set(acctLists(st.store.getState(), coreId).map((l) => l.id));
  return Object.values(getFiles().cards)
    .filter((c) => !c.deletedAt && c.place && lists.has(c.place.list))
    .map((c) => c.id);
}

/** Opened from the bookkeeping screen it leads to the plain core screen; from the places screens, to bookkeeping. */
export function openAcctCoreMenu(st: StoreValue, coreId: string, from: 'acct' | 'places' = 'acct'): void {
  const core = acctCoreById(st.state, coreId);
  const a = acctOf(core);
  if (!core || !a) return;
  const t = st.t;
  const home = a.mode === 'home';
  const rows: SheetRow[] = [
    from === 'acct'
      ? { label: t('acctForm.menu.openCore'), glyph: 'core', onPress: () => nav.push('/core?id=' + encodeURIComponent(coreId)) }
      : { label: t('acctForm.menu.open'), glyph: 'calc', onPress: () => nav.push('/acct/' + encodeURIComponent(coreId)) },
    {
      label: t(home ? 'acctForm.menu.familyName' : 'acctForm.menu.bizName'),
      glyph: 'card',
      onPress: () =>
        later(() =>
          askName({
            title: t(home ? 'acctForm.menu.familyName' : 'acctForm.menu.bizName'),
            initial: a.nameAdd && !a.nameAdd.includes('{copy}') ? a.nameAdd : '',
            confirm: t('menu.save'),
            maxChars: 60,
            allowEmpty: true,
            onConfirm: (name) =>
              st.update((s) => ({
                ...s,
                cores: (s.cores ?? []).map((c) => {
                  if (c.id !== coreId || !c.acct) return c;
                  const acct = { ...acctOf(c)!, nameAdd: name.trim() || undefined };
                  return { ...c, acct, name: acctCoreTitle(acct, st.lang) };
                }),
              })),
          }),
        ),
    },
    {
      label: t(core.starred ? 'starred.unstar' : 'starred.star'),
      glyph: core.starred ? 'starOff' : 'star',
      onPress: () => st.update((s) => ({ ...s, cores: (s.cores ?? []).map((c) => (c.id === coreId ? { ...c, starred: !c.starred } : c)) })),
    },
    { label: t(home ? 'x17acct.setupTitleHome' : 'x17acct.setupTitle'), glyph: 'info', onPress: () => later(() => openAcct({ kind: 'setup', coreId })) },
    { label: t('acctForm.menu.report'), glyph: 'calc', onPress: () => nav.push('/acctreport?id=' + encodeURIComponent(coreId)) },
    { label: t('acctForm.menu.classes'), glyph: 'list', onPress: () => later(() => openAcct({ kind: 'classes', coreId })) },
    { label: t('acctForm.menu.suppliers'), glyph: 'card', onPress: () => later(() => openAcct({ kind: 'suppliers', coreId })) },
    { label: t('acctForm.menu.hidden'), glyph: 'info', onPress: () => later(() => openAcct({ kind: 'hidden', coreId })) },
  ];
  if (!hasNextYear(st.store.getState(), coreId)) {
    rows.push({
      label: t('acctForm.menu.nextYear'),
      glyph: 'calendar',
      onPress: () => {
        const id = makeNextYear(st, coreId);
        if (id) {
          st.notify(t(home ? 'x17acct.decMadeHome' : 'x17acct.decMade'), 'checkmark-circle-outline', 3000);
          nav.push('/acct/' + id);
        }
      },
    });
  }
  rows.push({
    label: t('acctForm.menu.delete'),
    glyph: 'trash',
    onPress: () =>
      confirm(t('acctForm.menu.deleteTitle'), t('x17acct.deleteCoreBody'), t('menu.cancel'), t('menu.delete'), () => {
        const ids = coreFileIds(st, coreId);
        if (ids.length) setFiles((f) => trashMany(f, ids));
        st.update((s) => deleteAcctCore(s, coreId, { title: core.name, fileIds: ids }));
        nav.back();
      }, SHEET_DELAY),
  });
  openSheet({ title: core.name, info: t('x17acct.namesLocked'), rows });
}

export function openAcctListMenu(st: StoreValue, list: Category, coreId: string): void {
  const t = st.t;
  const rows: SheetRow[] = [];
  if (list.acctKey === 'suppliers') rows.push({ label: t('acctForm.menu.suppliers'), glyph: 'card', onPress: () => later(() => openAcct({ kind: 'suppliers', coreId })) });
  if (acctCanHide(st.state, list.id)) rows.push({ label: t('acctForm.menu.hideList'), glyph: 'close', onPress: () => st.update((s) => setAcctHidden(s, list.id, true), { system: true }) });
  rows.push({ label: t('acctForm.menu.hidden'), glyph: 'info', onPress: () => later(() => openAcct({ kind: 'hidden', coreId })) });
  openSheet({ title: st.categoryName(list), info: t('acctForm.menu.listInfo'), rows });
}
