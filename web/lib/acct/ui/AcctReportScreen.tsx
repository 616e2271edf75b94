// The report screen of an accounting core: the period, the rows, the totals
// of net, VAT and total, the notes, amounts by class, bars, the bank balance,
// the VAT due and the accountant's reports; printed to PDF on request.
import { useMemo, useState } from 'react';
import { FlatList, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { Btn, PlaceScreen, SectionTitle } from '../../places/ui/bits';
import { useKitDir } from '../../kit';
import { useStore, type StoreValue } from '../../store/store';
import { acctCoreById, acctNameFor, acctOf, type AcctDescriptor } from '../cores';
import { fmtDay, fmtMoney, fmtMonth } from '../format';
import { acctText } from '../guard';
import type { LedgerView } from '../ledger';
import { buildReport, defaultRep, REP_KINDS, repOptions, type Report, type ReportRow, type RepKind } from '../reports';
import { cleanTitle, reportHtml, type ReportLookups } from '../reportHtml';
import { userClassesOf, useAcctSide } from '../side';
import { classLabelOf, coreCurrency, supplierName, withoutTrashed } from '../kinds';
import { filesLoaded, useFiles } from '../../files';
import { useLedgerView } from './docs';
import { Choices } from './form';
import { reportPdfBytes, saveDownload } from './reportPdf';

export const REPORT_ROW_H = 40;

/** How the report names suppliers, classes, periods and amounts for a core. */
export function reportLookups(st: StoreValue, a: AcctDescriptor, coreId: string): ReportLookups {
  return {
    supplier: (r) => {
      const card = r.supplierId ? st.state.folders.find((f) => f.id === r.supplierId) : undefined;
      if (card) return st.folderName(card) || supplierName(st.state, r);
      // An income document is issued by the user: the other side is its customer.
      return supplierName(st.state, r.dir === 'inc' ? { issuer: r.customer ?? r.issuer } : { issuer: r.issuer, customer: r.customer });
    },
    cls: (id) => classLabelOf(id, st.lang),
    period: (key) => acctNameFor('exp:' + key, a.year, st.lang),
    money: (n, cur) => fmtMoney(n, cur ?? coreCurrency(st.state, coreId), a.country, st.lang),
    day: (iso) => fmtDay(iso, a.country, st.lang),
    month: (ym) => fmtMonth(ym, a.country, st.lang),
  };
}

function windowLabel(months: readonly string[], L: ReportLookups): string {
  return months.length === 1 ? L.month(months[0]) : L.month(months[0]) + ' – ' + L.month(months[months.length - 1]);
}

function Row({ r, L }: { r: ReportRow; L: ReportLookups }) {
  const dir = useKitDir();
  const cell = (text: string, flex: number, end?: boolean) => (
    <Text numberOfLines={1} style={{ flex, fontSize: 13, color: '#111827', textAlign: end ? (dir.rtl ? 'left' : 'right') : dir.rtl ? 'right' : 'left' }}>{text}</Text>
  );
  return (
    <View role="row" style={{ height: REPORT_ROW_H, flexDirection: dir.row, alignItems: 'center', gap: 6, borderBottomWidth: 1, borderColor: '#E5E7EB' }}>
      {cell(L.day(r.date), 2)}
      {cell(L.supplier(r) + (r.pending ? ' *' : ''), 3)}
      {cell(r.classId ? L.cls(r.classId) : '', 3)}
      {cell(L.money(r.net), 2, true)}
      {cell(L.money(r.vat), 2, true)}
      {cell(L.money(r.total) + (r.orig ? ' (' + L.money(r.orig.total, r.orig.currency) + ')' : ''), 2, true)}
      {cell(r.docNo ?? '', 2)}
    </View>
  );
}

function Totals({ label, net, vat, total, L }: { label: string; net: number; vat: number; total: number; L: ReportLookups }) {
  const st = useStore();
  const dir = useKitDir();
  const text = `${label}: ${st.t('x17reports.net')} ${L.money(net)} · ${st.t('x17reports.vat')} ${L.money(vat)} · ${st.t('x17reports.total')} ${L.money(total)}`;
  return <Text aria-label={text} style={{ fontSize: 15, fontWeight: '800', color: '#111827', marginVertical: 4, ...dir.text }}>{text}</Text>;
}

function Side({ title, rows, L }: { title: string; rows: ReportRow[]; L: ReportLookups }) {
  const st = useStore();
  return (
    <View style={{ gap: 2 }}>
      <SectionTitle text={title} />
      {rows.length ? (
        <FlatList
          data={rows}
          keyExtractor={(r: ReportRow) => r.fileId}
          style={{ maxHeight: REPORT_ROW_H * 10 }}
          getItemLayout={(_: unknown, i: number) => ({ length: REPORT_ROW_H, offset: REPORT_ROW_H * i, index: i })}
          renderItem={({ item }: { item: ReportRow }) => <Row r={item} L={L} />}
        />
      ) : (
        <Text style={{ color: '#6B7280' }}>{st.t('x17reports.none')}</Text>
      )}
    </View>
  );
}

function Bars({ items, L }: { items: { label: string; inc: number; exp: number }[]; L: ReportLookups }) {
  const dir = useKitDir();
  const max = Math.max(1, ...items.flatMap((x) => [Math.abs(x.inc), Math.abs(x.exp)]));
  return (
    <View style={{ gap: 4 }}>
      {items.map((x) => (
        <View key={x.label} style={{ flexDirection: dir.row, alignItems: 'center', gap: 8 }}>
          <Text style={{ width: 110, fontSize: 12, ...dir.text }}>{x.label}</Text>
          <View style={{ flex: 1, gap: 2 }}>
            <View style={{ height: 8, width: `${(Math.abs(x.inc) / max) * 100}%`, backgroundColor: '#2e7d32', borderRadius: 2, alignSelf: 'flex-start' }} />
            <View style={{ height: 8, width: `${(Math.abs(x.exp) / max) * 100}%`, backgroundColor: '#c62828', borderRadius: 2, alignSelf: 'flex-start' }} />
          </View>
          <Text style={{ width: 170, fontSize: 12 }}>{L.money(x.inc) + ' / ' + L.money(x.exp)}</Text>
        </View>
      ))}
    </View>
  );
}

export function reportNotes(t: StoreValue['t'], r: Report): string[] {
  const f = r.flags;
  return [
    f.pending ? t('x17reports.fPending', { n: f.pending }) : '',
    f.fxMissing ? t('x17reports.fFx', { n: f.fxMissing }) : '',
    f.undated ? t('x17reports.fUndated', { n: f.undated }) : '',
    f.noSide ? t('x17reports.fNoSide', { n: f.noSide }) : '',
    f.amountMissing ? t('x17reports.fAmount', { n: f.amountMissing }) : '',
    f.dupOpen ? t('x17reports.fDup', { n: f.dupOpen }) : '',
  ].filter(Boolean);
}

export function AcctReportScreen({ id }: { id: string }) {
  const st = useStore();
  const dir = useKitDir();
  useAcctSide();
  const files = useFiles();
  // Documents whose file went to the trash are not reported.
  const view: LedgerView = withoutTrashed(useLedgerView(), files, filesLoaded());
  const core = acctCoreById(st.state, id);
  const a = acctOf(core);
  const [kind, setKind] = useState<RepKind>('two');
  const [idx, setIdx] = useState<number | null>(null);
  const [side, setSide] = useState<'biz' | 'home'>('biz');
  const [inject, setInject] = useState(false);
  const [weekly, setWeekly] = useState(false);
  const [busy, setBusy] = useState(false);
  const [cls, setCls] = useState('');
  const options = useMemo(() => (a ? repOptions(a, kind) : []), [a, kind]);
  if (!core || !a) return <PlaceScreen back title={st.t('x17reports.title')} info={st.t('x17reports.noCore')} />;
  const L = reportLookups(st, a, id);
  const chosen = options[idx ?? defaultRep(a, kind, new Date()).idx] ?? options[0];
  const all = buildReport(view, id, chosen, { coreCurrency: coreCurrency(st.state, id, view), mode: a.mode, side, inject, userClasses: userClassesOf(id) }, a);
  const present = [...new Set([...all.exp.rows, ...all.inc.rows].map((r) => r.classId).filter((c): c is string => !!c))];
  const report = cls && present.includes(cls) ? buildReport(view, id, chosen, { coreCurrency: coreCurrency(st.state, id, view), mode: a.mode, side, inject, classIds: [cls], userClasses: userClassesOf(id) }, a) : all;
  const sideName = a.mode === 'combined' ? st.t(side === 'biz' ? 'acctForm.mode.business' : 'acctForm.mode.home') : '';
  const title = st.t('x17reports.title') + ' – ' + core.name;
  const subtitle = [windowLabel(chosen.months, L), sideName, cls && present.includes(cls) ? L.cls(cls) : '', inject ? st.t('x17reports.inject') : ''];

  const print = async () => {
    if (busy) return;
    setBusy(true);
    try {
      const html = reportHtml(report, st.t, L, {
        lang: st.lang, rtl: st.rtl, currency: coreCurrency(st.state, id, view), weekly, title, subtitle,
        generated: st.t('x17reports.generated', { date: fmtDay(new Date().toISOString().slice(0, 10), a.country, st.lang) }),
      });
      const rows = report.exp.rows.length + report.inc.rows.length;
      const bytes = await reportPdfBytes(html, 1600 + rows * 30, title);
      const name = cleanTitle([title, ...subtitle].filter(Boolean).join(' · ')) + '.pdf';
      saveDownload(bytes, name);
      st.notify(st.t('x17reports.printed', { name }), 'document-outline', 4000);
    } catch {
      showAlert(st.t('x17reports.pdf'), st.t('x17reports.pdfFail'), [{ text: st.t('menu.ok') }]);
    } finally {
      setBusy(false);
    }
  };

  const notes = reportNotes(st.t, report);
  return (
    <PlaceScreen
      back
      title={title}
      badge={acctText(st.t, 'coreType', a.mode)}
      info={st.t('x17acct.disclaimer')}
      buttons={<Btn label={st.t('x17reports.print')} glyph="share" disabled={busy} onPress={() => void print()} />}
    >
      <Choices label={st.t('x17reports.kindLabel')} value={kind} onChange={(k) => { setKind(k); setIdx(null); }} choices={REP_KINDS.map((k) => ({ value: k, label: st.t('x17reports.kind.' + k) }))} />
      {options.length > 1 ? (
        <Choices label={st.t('x17reports.window')} value={String(chosen.idx)} onChange={(v) => setIdx(Number(v))} choices={options.map((o) => ({ value: String(o.idx), label: windowLabel(o.months, L) }))} />
      ) : null}
      {a.mode === 'combined' ? (
        <Choices label={st.t('x17reports.side')} value={side} onChange={setSide} choices={[{ value: 'biz', label: st.t('acctForm.mode.business') }, { value: 'home', label: st.t('acctForm.mode.home') }]} />
      ) : null}
      <Choices label={st.t('x17reports.inject')} value={inject ? 'yes' : 'no'} onChange={(v) => setInject(v === 'yes')} choices={[{ value: 'yes', label: st.t('acctForm.yes') }, { value: 'no', label: st.t('acctForm.no') }]} />
      {present.length > 1 || cls ? (
        <Choices label={st.t('x17reports.cls')} value={cls} onChange={setCls} choices={[{ value: '', label: st.t('x17reports.allClasses') }, ...present.map((c) => ({ value: c, label: L.cls(c) }))]} />
      ) : null}
      {notes.map((n) => <Text key={n} style={{ color: '#8a4b00', fontSize: 13, ...dir.text }}>{n}</Text>)}
      <Side title={st.t('x17reports.expenses')} rows={report.exp.rows} L={L} />
      <Totals label={st.t('x17reports.expenses')} net={report.exp.net} vat={report.exp.vat} total={report.exp.total} L={L} />
      <Side title={st.t('x17reports.income')} rows={report.inc.rows} L={L} />
      <Totals label={st.t('x17reports.income')} net={report.inc.net} vat={report.inc.vat} total={report.inc.total} L={L} />
      <SectionTitle text={st.t('x17reports.byClassExp')} />
      {report.byClass.exp.map((c) => <Text key={c.classId} style={{ fontSize: 13, ...dir.text }}>{(c.classId ? L.cls(c.classId) : st.t('x17reports.noClass')) + ' · ' + L.money(c.total) + ' · ' + c.pct.toFixed(1) + '%'}</Text>)}
      <SectionTitle text={st.t('x17reports.byClassInc')} />
      {report.byClass.inc.map((c) => <Text key={c.classId} style={{ fontSize: 13, ...dir.text }}>{(c.classId ? L.cls(c.classId) : st.t('x17reports.noClass')) + ' · ' + L.money(c.total) + ' · ' + c.pct.toFixed(1) + '%'}</Text>)}
      <Choices label={st.t('x17reports.barsLabel')} value={weekly ? 'w' : 'm'} onChange={(v) => setWeekly(v === 'w')} choices={[{ value: 'm', label: st.t('x17reports.monthly') }, { value: 'w', label: st.t('x17reports.weekly') }]} />
      <Bars L={L} items={weekly ? report.weekly.map((w) => ({ label: L.day(w.from), inc: w.inc, exp: w.exp })) : report.monthly.map((m) => ({ label: L.month(m.ym), inc: m.inc, exp: m.exp }))} />
      <SectionTitle text={st.t('x17reports.balance')} />
      {report.balance?.some((b) => b.value !== null)
        ? report.balance.map((b) => <Text key={b.ym} style={{ fontSize: 13, ...dir.text }}>{L.month(b.ym) + ' · ' + (b.value === null ? '–' : L.money(b.value))}</Text>)
        : <Text style={{ color: '#6B7280', ...dir.text }}>{st.t('x17reports.na')}</Text>}
      {report.vat ? (
        <>
          <SectionTitle text={st.t('x17reports.vatTitle')} />
          {report.vat.map((v) => {
            const line = `${L.period(v.key)}: ${st.t('x17reports.vatOut')} ${L.money(v.out)} · ${st.t('x17reports.vatIn')} ${L.money(v.inp)} · ${st.t('x17reports.vatDue')} ${L.money(v.due)}`;
            return <Text key={v.key} aria-label={line} style={{ fontSize: 13, ...dir.text }}>{line}</Text>;
          })}
        </>
      ) : null}
      <SectionTitle text={st.t('x17reports.cpa')} />
      {report.cpa.some((c) => c.fileIds.length)
        ? report.cpa.filter((c) => c.fileIds.length).map((c) => <Text key={c.ym} style={{ fontSize: 13, ...dir.text }}>{L.month(c.ym) + ' · ' + c.fileIds.length}</Text>)
        : <Text style={{ color: '#6B7280', ...dir.text }}>{st.t('x17reports.cpaNone')}</Text>}
    </PlaceScreen>
  );
}
