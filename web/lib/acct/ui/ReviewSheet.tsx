// The review sheet of one document: what was read, for the user to confirm
// or correct, with the statement lines that may pay it. Saving files the
// document finally and teaches the learned models.
import { useMemo, useState } from 'react';
import { Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { OptionsSheet, useKitDir } from '../../kit';
import { getFiles, setFiles, trashMany, useFiles, cardTitle } from '../../files';
import { useStore } from '../../store/store';
import { acceptMatch, cancelMatch, confirmReview, declineMatch, markOutAcct, matchesFor, coreOfCard } from '../acctUi';
import type { Dir, Side } from '../classes';
import { acctCoreById, acctCores, acctId, acctOf, acctSuppliers, putStaff, supplierOrder } from '../cores';
import { fmtDay, fmtMoney } from '../format';
import { getLedger, readyDb, type LedgerDoc } from '../ledger';
import type { AcctFileCard } from '../placing';
import { editStaff, setupOf } from '../side';
import { useLedgerView } from './docs';
import { classChoices, coreCurrency, day, kindLabel, parseAmount, parseDay, placeLabel } from '../kinds';
import { Button, ButtonRow, Choices, Field, FieldLabel, Note } from './form';
import { setSubject } from '../../files/changes';
import { subjectOf, topicsOf, TopicsField } from './TopicsField';

export const FILED_MS = 4500;
const KINDS = ['invoice', 'receipt', 'credit', 'payment', 'order', 'bank', 'card', 'payslip', 'tax', 'pension', 'transfer', 'report', 'other'] as const;
const amountText = (n: number | undefined) => (typeof n === 'number' ? n.toFixed(2) : '');
const kindOf = (k?: string) => (k === 'taxInvoice' || k === 'invRcpt' ? 'invoice' : k && (KINDS as readonly string[]).includes(k) ? k : 'other');

// The day is shown day first, the order the typed day is read in.
const dayText = (iso: string) => day(iso, 'en');

/** What the user typed, checked; an error key when it cannot be saved. */
export function checkReview(f: { date: string; total: string; vat: string; currency: string }): { error: 'date' | 'amount' | null; issuedAt?: string; total?: number; vat?: number } {
  const issuedAt = f.date.trim() ? parseDay(f.date) : undefined;
  if (issuedAt === null) return { error: 'date' };
  const total = f.total.trim() ? parseAmount(f.total, f.currency) : undefined;
  const vat = f.vat.trim() ? parseAmount(f.vat, f.currency) : 0;
  if (total === null || vat === null) return { error: 'amount' };
  if (typeof total === 'number' && Math.abs(vat ?? 0) > Math.abs(total)) return { error: 'amount' };
  return { error: null, issuedAt: issuedAt ?? undefined, total: total ?? undefined, vat: vat ?? 0 };
}

export function ReviewSheet({ fileId, onClose }: { fileId: string; onClose: () => void }) {
  const st = useStore();
  const t = st.t;
  const dir = useKitDir();
  const files = useFiles();
  const view = useLedgerView();
  const card = files.cards[fileId] as AcctFileCard | undefined;
  const d: LedgerDoc | undefined = view.docs[fileId];
  const coreId0 = d?.coreId ?? (card ? coreOfCard(st.state, card) : undefined);
  const cores = acctCores(st.state);
  const [coreId, setCoreId] = useState(coreId0 ?? cores[0]?.id ?? '');
  const a = acctOf(acctCoreById(st.state, coreId));
  const country = a?.country ?? 'GB';
  const initial = useMemo(
    () => ({
      kind: kindOf(d?.kind),
      dir: (d?.dir ?? 'exp') as Dir,
      side: (d?.side ?? (a?.mode === 'home' ? 'home' : 'biz')) as Side,
      supplierId: d?.supplierId ?? '',
      supplierName: '',
      classId: d?.classId ?? '',
      date: d?.issuedAt ? dayText(d.issuedAt) : '',
      docNo: d?.docNo ?? '',
      total: amountText(d?.total),
      vat: amountText(d?.vat),
      currency: d?.currency ?? (coreId0 ? coreCurrency(st.state, coreId0, view) : a?.currency) ?? '',
      title: card?.title ?? '',
      bankName: d?.bank?.name ?? '',
      branch: d?.bank?.branch ?? '',
      account: d?.bank?.account ?? '',
      last4: d?.card?.last4 ?? '',
      issuer: d?.card?.issuer ?? '',
      staffId: d?.staffId ?? '',
      staffName: '',
      topics: topicsOf(card?.subject),
    }),
    [fileId], // eslint-disable-line react-hooks/exhaustive-deps
  );
  const [f, setF] = useState(initial);
  const [search, setSearch] = useState('');
  const set = <K extends keyof typeof f>(k: K, v: (typeof f)[K]) => setF((x) => ({ ...x, [k]: v }));
  const dirty = JSON.stringify(f) !== JSON.stringify(initial) || coreId !== (coreId0 ?? coreId);
  if (!card) return null;
  const sideOfDoc: Side = a?.mode === 'home' ? 'home' : a?.mode === 'business' ? 'biz' : f.side;
  // A class switched off since it was chosen stays choosable for this document.
  const classes = classChoices(coreId, sideOfDoc, f.dir, st.lang, t, true).filter((c) => !c.off || c.id === f.classId);
  const q = search.trim().toLowerCase();
  const shown = classes.filter((c) => !q || c.label.toLowerCase().includes(q)).slice(0, 24);
  const suppliers = acctSuppliers(st.state, coreId).filter((c) => !c.archivedAt).sort(supplierOrder(st.lang));
  const money = ['invoice', 'receipt', 'credit', 'payment', 'order', 'transfer'].includes(f.kind);
  const proposals = d ? matchesFor(coreId, fileId) : [];
  const matched = (d?.matchTx ?? []).map((id) => view.tx[id]).filter(Boolean);

  const save = () => {
    const r = checkReview(f);
    if (r.error === 'date') {
      showAlert(t('x17acctui.badDateTitle'), t('x17acctui.badDate', { example: dayText('2026-05-04') }), [{ text: t('menu.ok') }]);
      return;
    }
    if (r.error === 'amount') {
      showAlert(t('x17acctui.badAmountTitle'), t('x17acctui.badAmount'), [{ text: t('menu.ok') }]);
      return;
    }
    let staffId = f.staffId;
    if (f.kind === 'payslip') {
      if (f.staffName.trim()) {
        staffId = acctId();
        editStaff(coreId, (s) => putStaff(s, { id: staffId, name: f.staffName }));
      }
      if (!staffId) {
        showAlert(t('x17acctui.staffNeed'), null, [{ text: t('menu.ok') }]);
        return;
      }
    }
    const ok = confirmReview(fileId, {
      staffId: f.kind === 'payslip' ? staffId : undefined,
      coreId,
      kind: f.kind,
      dir: money ? f.dir : undefined,
      side: a?.mode === 'combined' ? f.side : undefined,
      supplierId: f.supplierId || undefined,
      supplierName: f.supplierName.trim() || undefined,
      classId: f.classId,
      issuedAt: r.issuedAt,
      docNo: f.docNo.trim(),
      total: r.total,
      vat: r.vat,
      currency: f.currency || undefined,
      title: f.title,
      ...(f.kind === 'bank' ? { bank: { name: f.bankName.trim(), branch: f.branch.trim(), account: f.account.trim() } } : {}),
      ...(f.kind === 'card' ? { card: { last4: f.last4.replace(/\D/g, '').slice(-4), issuer: f.issuer.trim() } } : {}),
    });
    if (!ok) {
      showAlert(t('x17acctui.saveFail'), null, [{ text: t('menu.ok') }]);
      return;
    }
    if (JSON.stringify(f.topics) !== JSON.stringify(initial.topics)) setFiles((x) => setSubject(x, fileId, subjectOf(f.topics, t)));
    const src = getFiles().cards[fileId];
    const where = placeLabel(st.store.getState(), st.lang, src?.place);
    if (where) st.notify(t('x17acctui.filedIn', { name: where }), 'checkmark-circle-outline', FILED_MS);
    onClose();
  };

  const remove = () =>
    showAlert(t('x17acctui.deleteTitle'), cardTitle(card), [
      { text: t('menu.cancel'), style: 'cancel' },
      {
        text: t('menu.delete'),
        style: 'destructive',
        onPress: () => {
          const ids = Object.values(getFiles().cards).filter((c) => c.id === fileId || c.dupOf === fileId).map((c) => c.id);
          setFiles((x) => trashMany(x, ids));
          readyDb()?.removeDoc(fileId);
          onClose();
        },
      },
    ]);

  const state = card.idState;
  return (
    <OptionsSheet visible title={t('x17acctui.reviewTitle') + ' – ' + cardTitle(card)} onClose={onClose} guard={{ dirty, onSave: save }}>
      {!d && state === 'pending' ? <Note text={t('x17acctui.working')} /> : null}
      {!d && state === 'none' ? <Note text={t('x17acctui.failed')} /> : null}
      {d?.dupOf && !d.confirmedAt && !d.dupKept ? <Note strong text={t('x17acctui.dupOpen')} /> : null}
      {cores.length > 1 ? <Choices label={t('x17acctui.core')} value={coreId} onChange={setCoreId} choices={cores.map((c) => ({ value: c.id, label: c.name }))} /> : null}
      <Choices label={t('x17acctui.kindLabel')} value={f.kind} onChange={(v) => set('kind', v)} choices={KINDS.map((k) => ({ value: k, label: kindLabel(t, k) }))} />
      {money ? <Choices label={t('x17acctui.dirLabel')} value={f.dir} onChange={(v) => set('dir', v)} choices={(['exp', 'inc'] as const).map((v) => ({ value: v, label: t('x17acctui.dir.' + v) }))} /> : null}
      {a?.mode === 'combined' ? <Choices label={t('x17acctui.sideLabel')} value={f.side} onChange={(v) => set('side', v)} choices={(['biz', 'home'] as const).map((v) => ({ value: v, label: t('x17acctui.side.' + v) }))} /> : null}
      {money ? (
        <>
          <Choices
            label={t(f.dir === 'inc' ? 'x17acctui.customer' : 'x17acctui.supplier')}
            value={f.supplierId}
            onChange={(v) => setF((x) => ({ ...x, supplierId: v, supplierName: '' }))}
            choices={suppliers.map((c) => ({ value: c.id, label: st.folderName(c) }))}
          />
          <Field label={t('x17acctui.newSupplier')} value={f.supplierName} onChange={(v) => setF((x) => ({ ...x, supplierName: v, supplierId: v.trim() ? '' : x.supplierId }))} maxLength={60} />
          <Field label={t('x17acctui.clsSearch')} value={search} onChange={setSearch} maxLength={60} />
          <Choices label={t('x17acctui.cls')} value={f.classId} onChange={(v) => set('classId', v)} choices={shown.map((c) => ({ value: c.id, label: c.label }))} />
        </>
      ) : null}
      <Field label={t('x17acctui.date')} value={f.date} onChange={(v) => set('date', v)} maxLength={10} />
      <Field label={t('x17acctui.docNo')} value={f.docNo} onChange={(v) => set('docNo', v)} maxLength={40} />
      {money ? (
        <>
          <Field label={t('x17acctui.total')} value={f.total} onChange={(v) => set('total', v)} maxLength={20} />
          <Field label={t('x17acctui.vat')} value={f.vat} onChange={(v) => set('vat', v)} maxLength={20} />
          <NetLine f={f} country={country} lang={st.lang} />
          <Field label={t('x17acctui.currency')} value={f.currency} onChange={(v) => set('currency', v.replace(/[^A-Za-z]/g, '').slice(0, 3).toUpperCase())} maxLength={3} />
        </>
      ) : null}
      {f.kind === 'payslip' ? (
        <>
          <Choices label={t('acctForm.page.staff')} value={f.staffId} onChange={(v) => setF((x) => ({ ...x, staffId: v, staffName: '' }))} choices={(setupOf(coreId).staff ?? []).map((w) => ({ value: w.id, label: w.name }))} />
          <Field label={t('acctForm.staffName')} value={f.staffName} onChange={(v) => setF((x) => ({ ...x, staffName: v, staffId: v.trim() ? '' : x.staffId }))} maxLength={60} />
        </>
      ) : null}
      {f.kind === 'bank' ? (
        <>
          <Field label={t('acctForm.bankName')} value={f.bankName} onChange={(v) => set('bankName', v)} maxLength={60} />
          <Field label={t('acctForm.branch')} value={f.branch} onChange={(v) => set('branch', v)} maxLength={20} />
          <Field label={t('acctForm.account')} value={f.account} onChange={(v) => set('account', v)} maxLength={30} />
        </>
      ) : null}
      {f.kind === 'card' ? (
        <>
          <Field label={t('acctForm.last4')} value={f.last4} onChange={(v) => set('last4', v.replace(/\D/g, '').slice(-4))} maxLength={4} />
          <Field label={t('acctForm.issuer')} value={f.issuer} onChange={(v) => set('issuer', v)} maxLength={40} />
        </>
      ) : null}
      {d && (f.kind === 'bank' || f.kind === 'card') ? <StatementFacts d={d} lines={Object.values(view.tx).filter((x) => x.fileId === fileId).length} country={country} /> : null}
      <TopicsField t={t} value={f.topics} onChange={(topics, kind) => setF((x) => ({ ...x, topics, ...(kind ? { kind } : {}) }))} />
      <Field label={t('x17acctui.titleLabel')} value={f.title} onChange={(v) => set('title', v)} maxLength={70} />
      {proposals.length || matched.length ? <FieldLabel text={t('x17acctui.matches')} /> : null}
      {matched.map((tx) => (
        <View key={tx.id} style={{ flexDirection: dir.row, alignItems: 'center', gap: 8 }}>
          <Text style={{ flex: 1, fontSize: 14, ...dir.text }}>{t('x17acctui.matched') + ' ' + fmtDay(tx.at, country, st.lang) + ' · ' + (tx.text ?? '') + ' · ' + fmtMoney(tx.amount, tx.currency ?? a?.currency, country, st.lang)}</Text>
          <Button kind="plain" label={t('x17acctui.undoMatch')} onPress={() => cancelMatch(fileId)} />
        </View>
      ))}
      {proposals.map((p) => (
        <View key={p.txIds.join(',')} style={{ gap: 4, paddingVertical: 4 }}>
          {p.txIds.map((id) => getLedger().tx[id]).filter(Boolean).map((tx) => (
            <Text key={tx.id} style={{ fontSize: 14, ...dir.text }}>{fmtDay(tx.at, country, st.lang) + ' · ' + (tx.text ?? '') + ' · ' + fmtMoney(tx.amount, tx.currency ?? a?.currency, country, st.lang)}</Text>
          ))}
          <ButtonRow>
            <Button kind="plain" label={t('x17acctui.matchNo')} onPress={() => declineMatch(p)} />
            <Button label={t('x17acctui.matchYes')} onPress={() => acceptMatch(p)} />
          </ButtonRow>
        </View>
      ))}
      <ButtonRow>
        <Button kind="plain" label={t('x17acctui.notAcct')} onPress={() => { if (confirmReview(fileId, { coreId, kind: 'other', none: true })) onClose(); }} />
        <Button kind="plain" label={t('x17acctui.keepOut')} onPress={() => { markOutAcct(fileId); onClose(); }} />
      </ButtonRow>
      <ButtonRow>
        <Button kind="danger" label={t('x17acctui.deleteDoc')} onPress={remove} />
        <Button kind="plain" label={t('menu.cancel')} onPress={onClose} />
        <Button label={t('x17acctui.save')} onPress={save} />
      </ButtonRow>
    </OptionsSheet>
  );
}

function StatementFacts({ d, lines, country }: { d: LedgerDoc; lines: number; country: string }) {
  const st = useStore();
  const p = d.period as { from?: string; to?: string; month?: string } | undefined;
  const period = p?.from && p?.to ? fmtDay(p.from, country, st.lang) + ' – ' + fmtDay(p.to, country, st.lang) : p?.month ?? '';
  const bal = d.balance ? [d.balance.open, d.balance.close].map((n) => (typeof n === 'number' ? fmtMoney(n, d.currency, country, st.lang) : '')).join(' → ') : '';
  return <Note text={[period, bal, st.t('x17acctui.linesN', { count: lines })].filter(Boolean).join(' · ')} />;
}

function NetLine({ f, country, lang }: { f: { total: string; vat: string; currency: string }; country: string; lang: string }) {
  const st = useStore();
  const total = parseAmount(f.total, f.currency);
  const vat = f.vat.trim() ? parseAmount(f.vat, f.currency) : 0;
  if (total === null || vat === null) return null;
  return <Note text={st.t('x17acctui.netIs', { n: fmtMoney(Math.round((total - vat) * 100) / 100, f.currency, country, lang) })} />;
}
