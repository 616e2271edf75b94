// The classes sheet, the suppliers sheet with its details form, a supplier's
// documents, and the hidden items of an accounting core.
import { useState } from 'react';
import { Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { OptionsSheet, useKitDir } from '../../kit';
import { useFiles, placedFiles, cardTitle } from '../../files';
import { useStore } from '../../store/store';
import type { SmartCard } from '../../store/types';
import { trashFolder } from '../../trash';
import { classChoices } from '../kinds';
import { acctCoreById, acctHiddenItems, acctOf, acctSuppliers, acctUnhideList, cleanCardName, isGeneralSupplier, setAcctHidden, supplierOrder } from '../cores';
import { fmtDay, fmtMoney } from '../format';
import { acctId } from '../cores';
import { addUserClass, removeUserClass, renameUserClass, setClassShown, useAcctSide, CLASS_NAME_MAX } from '../side';
import { Button, ButtonRow, Choices, Field, FieldLabel, Note } from './form';
import { docIdOf, useLedgerView } from './docs';
import { openAcct } from '../guard';
import { openReview } from './uiState';


/** Supplier details kept on a supplier card: field, limit, and whether only the full form shows it. */
export const SUP_FIELDS: readonly { key: string; max: number; full?: boolean; lines?: boolean }[] = [
  { key: 'bizNo', max: 20 },
  { key: 'contact', max: 60, full: true },
  { key: 'phone', max: 25 },
  { key: 'mobile', max: 25, full: true },
  { key: 'email', max: 80, full: true },
  { key: 'address', max: 120 },
  { key: 'site', max: 120, full: true },
  { key: 'field', max: 60 },
  { key: 'terms', max: 60, full: true },
  { key: 'notes', max: 1000, lines: true },
];

/** The details without empty values; nothing when all are empty. */
export function cleanInfo(info: Record<string, string>): Record<string, string> | undefined {
  const out: Record<string, string> = {};
  for (const f of SUP_FIELDS) {
    let v = String(info[f.key] ?? '').trim().slice(0, f.max);
    if (f.key === 'bizNo') v = v.replace(/\D/g, '');
    if (v) out[f.key] = v;
  }
  return Object.keys(out).length ? out : undefined;
}

function Row({ text, children }: { text: string; children?: React.ReactNode }) {
  const dir = useKitDir();
  return (
    <View style={{ flexDirection: dir.row, alignItems: 'center', gap: 8, paddingVertical: 4, flexWrap: 'wrap' }}>
      <Text style={{ flex: 1, minWidth: 120, fontSize: 15, ...dir.text }}>{text}</Text>
      {children}
    </View>
  );
}

export function ClassesSheet({ coreId, onClose }: { coreId: string; onClose: () => void }) {
  const st = useStore();
  const t = st.t;
  const side = useAcctSide();
  const a = acctOf(acctCoreById(st.state, coreId));
  const [which, setWhich] = useState<'biz' | 'home'>(a?.mode === 'home' ? 'home' : 'biz');
  const [dir, setDir] = useState<'exp' | 'inc'>('exp');
  const [name, setName] = useState('');
  const [editing, setEditing] = useState<{ id: string; name: string } | null>(null);
  if (!a) return null;
  const coll = new Intl.Collator(st.lang, { sensitivity: 'base' });
  const mine = side.classes.filter((c) => c.coreId === coreId && c.side === which && c.dir === dir && !c.off).sort((x, y) => coll.compare(x.name, y.name));
  const shownLabel = (on: boolean, n: string) => t(on ? 'acctForm.menu.hideList' : 'x17acct.showAgain') + ': ' + n;
  return (
    <OptionsSheet visible title={t('acctForm.menu.classes')} onClose={onClose} guard={{ dirty: !!name.trim() || !!editing, onSave: () => undefined }}>
      {a.mode === 'combined' ? <Choices label={t('x17acctui.sideLabel')} value={which} onChange={setWhich} choices={(['biz', 'home'] as const).map((v) => ({ value: v, label: t('x17acctui.side.' + v) }))} /> : null}
      <Choices label={t('x17acctui.dirLabel')} value={dir} onChange={setDir} choices={(['exp', 'inc'] as const).map((v) => ({ value: v, label: t('x17acctui.dir.' + v) }))} />
      {mine.map((c) =>
        editing?.id === c.id ? (
          <View key={c.id}>
            <Field label={t('x17acctui.cls')} value={editing.name} onChange={(v) => setEditing({ id: c.id, name: v })} maxLength={CLASS_NAME_MAX} />
            <ButtonRow>
              <Button kind="plain" label={t('menu.cancel')} onPress={() => setEditing(null)} />
              <Button label={t('menu.save')} disabled={!editing.name.trim()} onPress={() => { renameUserClass(c.id, editing.name); setEditing(null); }} />
            </ButtonRow>
          </View>
        ) : (
          <Row key={c.id} text={c.name}>
            <Button kind="plain" label={t('x17acctui.rename') + ': ' + c.name} text={t('x17acctui.rename')} onPress={() => setEditing({ id: c.id, name: c.name })} />
            <Button kind="danger" label={t('menu.delete') + ': ' + c.name} text={t('menu.delete')} onPress={() => showAlert(c.name, t('x17acct.classDelete'), [{ text: t('menu.cancel'), style: 'cancel' }, { text: t('menu.delete'), style: 'destructive', onPress: () => removeUserClass(c.id) }])} />
          </Row>
        ),
      )}
      <Field label={t('x17acct.addClass')} value={name} onChange={setName} maxLength={CLASS_NAME_MAX} />
      <Button kind="plain" label={t('x17acct.addClass')} disabled={!name.trim()} onPress={() => { addUserClass({ id: `u.${which}.${dir}.${acctId()}`, coreId, side: which, dir, name }); setName(''); }} />
      <FieldLabel text={t('x17acctui.cls')} />
      {classChoices(coreId, which, dir, st.lang, t, true).filter((c) => !c.user).map((c) => {
        const on = !c.off;
        return (
          <Row key={c.id} text={c.label}>
            <Button kind="plain" label={shownLabel(on, c.label)} text={t(on ? 'acctForm.menu.hideList' : 'x17acct.showAgain')} onPress={() => setClassShown(coreId, c.id, !on)} />
          </Row>
        );
      })}
    </OptionsSheet>
  );
}

function SupplierForm({ card, onDone }: { card: SmartCard; onDone: () => void }) {
  const st = useStore();
  const t = st.t;
  const general = isGeneralSupplier(card);
  const initial = { name: card.name, ...((card.supplier as Record<string, string> | undefined) ?? {}) } as Record<string, string>;
  const [f, setF] = useState<Record<string, string>>(initial);
  const [full, setFull] = useState(false);
  const save = () => {
    const info = cleanInfo(f);
    const name = cleanCardName(f.name ?? '');
    st.update((s) => ({
      ...s,
      folders: s.folders.map((x) => {
        if (x.id !== card.id) return x;
        const next = { ...x, name: general || !name ? x.name : name } as SmartCard;
        if (info) next.supplier = info;
        else delete next.supplier;
        return next;
      }),
    }));
    onDone();
  };
  return (
    <View>
      {!general ? <Field label={t('x17acctui.supplier')} value={f.name ?? ''} onChange={(v) => setF({ ...f, name: v })} maxLength={60} /> : <Note strong text={st.folderName(card)} />}
      {SUP_FIELDS.filter((x) => !x.full || full || (f[x.key] ?? '')).map((x) => (
        <Field key={x.key} label={t('acctForm.sup.' + x.key)} value={f[x.key] ?? ''} onChange={(v) => setF({ ...f, [x.key]: x.key === 'bizNo' ? v.replace(/\D/g, '') : v })} maxLength={x.max} multiline={x.lines} />
      ))}
      <ButtonRow>
        <Button kind="plain" label={t('acctForm.sup.full')} onPress={() => setFull(!full)} />
        <Button kind="plain" label={t('menu.cancel')} onPress={onDone} />
        <Button label={t('menu.save')} onPress={save} />
      </ButtonRow>
    </View>
  );
}

export function SuppliersSheet({ coreId, edit, onClose }: { coreId: string; edit?: string; onClose: () => void }) {
  const st = useStore();
  const t = st.t;
  const [editing, setEditing] = useState<string | null>(edit ?? null);
  const cards = acctSuppliers(st.state, coreId).filter((c) => !c.archivedAt).sort(supplierOrder(st.lang));
  const card = editing ? cards.find((c) => c.id === editing) : undefined;
  return (
    <OptionsSheet visible title={t('acctForm.menu.suppliers')} onClose={onClose}>
      {card ? (
        <SupplierForm card={card} onDone={() => setEditing(null)} />
      ) : (
        cards.map((c) => {
          const name = st.folderName(c);
          return (
            <Row key={c.id} text={name + (c.coreHidden ? ' · ' + t('acctForm.menu.hidden') : '')}>
              <Button kind="plain" label={t('x17acctui.open') + ': ' + name} text={t('x17acctui.open')} onPress={() => openAcct({ kind: 'supplierDocs', coreId, folderId: c.id })} />
              <Button kind="plain" label={t('acctForm.sup.details') + ': ' + name} text={t('acctForm.sup.details')} onPress={() => setEditing(c.id)} />
              {!isGeneralSupplier(c) ? (
                <>
                  <Button kind="plain" label={t(c.coreHidden ? 'x17acct.showAgain' : 'acctForm.menu.hideList') + ': ' + name} text={t(c.coreHidden ? 'x17acct.showAgain' : 'acctForm.menu.hideList')} onPress={() => st.update((s) => setAcctHidden(s, c.id, !c.coreHidden), { system: true })} />
                  <Button kind="danger" label={t('menu.delete') + ': ' + name} text={t('menu.delete')} onPress={() => st.update((s) => trashFolder(s, c.id, name))} />
                </>
              ) : null}
            </Row>
          );
        })
      )}
    </OptionsSheet>
  );
}

export function SupplierDocsSheet({ coreId, folderId, onClose }: { coreId: string; folderId: string; onClose: () => void }) {
  const st = useStore();
  const files = useFiles();
  const view = useLedgerView();
  const a = acctOf(acctCoreById(st.state, coreId));
  const card = st.state.folders.find((f) => f.id === folderId);
  if (!card || !a) return null;
  const docs = placedFiles(files, card.categoryId, card.id);
  return (
    <OptionsSheet visible title={st.folderName(card)} onClose={onClose}>
      {docs.length ? null : <Note text={st.t('acctForm.noDocs')} />}
      {docs.map((c) => {
        const d = view.docs[docIdOf(c)];
        const line = [d?.issuedAt ? fmtDay(d.issuedAt, a.country, st.lang) : '', d?.docNo ?? '', typeof d?.total === 'number' ? fmtMoney(d.total, d.currency ?? a.currency, a.country, st.lang) : ''].filter(Boolean).join(' · ');
        return (
          <Row key={c.id} text={cardTitle(c) + (line ? ' · ' + line : '')}>
            <Button kind="plain" label={st.t('x17acctui.open') + ': ' + cardTitle(c)} text={st.t('x17acctui.open')} onPress={() => { onClose(); openReview(docIdOf(c)); }} />
          </Row>
        );
      })}
    </OptionsSheet>
  );
}

export function HiddenSheet({ coreId, onClose }: { coreId: string; onClose: () => void }) {
  const st = useStore();
  const { lists, cards } = acctHiddenItems(st.state, coreId);
  return (
    <OptionsSheet visible title={st.t('acctForm.menu.hidden')} onClose={onClose}>
      {!lists.length && !cards.length ? <Note text={st.t('acctForm.nothingHidden')} /> : null}
      {lists.map((l) => (
        <Row key={l.id} text={st.categoryName(l)}>
          <Button kind="plain" label={st.t('x17acct.showAgain') + ': ' + st.categoryName(l)} text={st.t('x17acct.showAgain')} onPress={() => st.update((s) => acctUnhideList(s, l.id), { system: true })} />
        </Row>
      ))}
      {cards.map((c) => (
        <Row key={c.id} text={st.folderName(c)}>
          <Button kind="plain" label={st.t('x17acct.showAgain') + ': ' + st.folderName(c)} text={st.t('x17acct.showAgain')} onPress={() => st.update((s) => setAcctHidden(s, c.id, false), { system: true })} />
        </Row>
      ))}
    </OptionsSheet>
  );
}
