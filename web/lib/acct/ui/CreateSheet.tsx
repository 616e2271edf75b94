// The sheet that makes a new accounting core: country first (it brings the
// currency and the first month of the tax year), then the name addition,
// year and reporting periods.
import { useMemo, useState } from 'react';
import { OptionsSheet } from '../../kit';
import { showAlert } from '../../alerts/queue';
import { useStore } from '../../store/store';
import { ACCT_COUNTRIES, acctNameClash, countryDefaults, countryOfZone, createAcctCore, defaultTaxYear, yearLabel, type AcctMode, type AcctPeriod } from '../cores';
import { acctText } from '../guard';
import { Button, ButtonRow, Choices, Field, Note } from './form';

export const NAME_ADD_MAX = 60;

/** The device's country: its time zone, else the region of its language. */
export function deviceCountry(): string | undefined {
  try {
    const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;
    const byZone = countryOfZone(zone);
    if (byZone) return byZone;
  } catch {
    // no time zone known
  }
  try {
    const lang = typeof navigator !== 'undefined' ? navigator.language : '';
    const region = new Intl.Locale(lang).maximize().region;
    if (region && ACCT_COUNTRIES.some((c) => c.code === region)) return region;
  } catch {
    // no region known
  }
  return undefined;
}

export const cleanCurrency = (v: string) => v.replace(/[^A-Za-z]/g, '').slice(0, 3).toUpperCase();

type Lang7 = 'he' | 'en' | 'es' | 'ru' | 'ar' | 'zh' | 'ja';
const lang7 = (l: string): Lang7 => (['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'].includes(l) ? (l as Lang7) : 'en');

export function CreateSheet({ mode, year, onClose, onCreated }: { mode: AcctMode; year?: string; onClose: () => void; onCreated: (coreId: string) => void }) {
  const st = useStore();
  const t = st.t;
  const first = useMemo(() => countryDefaults(deviceCountry(), st.lang), []); // eslint-disable-line react-hooks/exhaustive-deps
  const [country, setCountry] = useState(first.country);
  const [currency, setCurrency] = useState('');
  const [start, setStart] = useState(first.start);
  const [nameAdd, setNameAdd] = useState('');
  const [period, setPeriod] = useState<AcctPeriod>(mode === 'home' ? 'month' : 'bi');
  const now = new Date();
  const thisYear = defaultTaxYear(now, start);
  const [yearOff, setYearOff] = useState<number>(() => (year ? Math.max(-1, Math.min(1, parseInt(year, 10) - thisYear)) || 0 : 0));
  const defaults = countryDefaults(country, st.lang);
  const dirty = !!nameAdd.trim() || !!currency;

  const pickCountry = (code: string) => {
    setCountry(code);
    setStart(countryDefaults(code, st.lang).start);
    setCurrency('');
  };

  const create = () => {
    const label = yearLabel(thisYear + yearOff, start);
    const add = nameAdd.trim().slice(0, NAME_ADD_MAX);
    const state = st.store.getState();
    if (mode !== 'home' && add && acctNameClash(state, label, add, undefined, mode)) {
      showAlert(t('x17acct.limitTitle'), t('x17acct.sameYearName'), [{ text: t('menu.ok') }]);
      return;
    }
    let made = '';
    const ok = st.update((s) => {
      const r = createAcctCore(s, { mode, year: thisYear + yearOff, start, period, currency: currency.length === 3 ? currency : defaults.currency, country, nameAdd: add || undefined, lang: st.lang });
      made = r.coreId;
      return r.state;
    });
    if (ok && made) {
      if (st.state.settings && (st.fullState.prefs as Record<string, unknown> | undefined)?.['acct.disc'] !== '1') markPref(st, 'acct.disc');
      onCreated(made);
    }
  };

  const l = lang7(st.lang);
  const months = Array.from({ length: 12 }, (_, i) => ({ value: String(i + 1), label: new Intl.DateTimeFormat(st.lang === 'zh' ? 'zh-Hant-TW' : st.lang, { month: 'long' }).format(new Date(2026, i, 1)) }));
  const showDisc = (st.fullState.prefs as Record<string, unknown> | undefined)?.['acct.disc'] !== '1';
  return (
    <OptionsSheet visible title={t(mode === 'home' ? 'acctForm.createHomeTitle' : 'acctForm.createTitle')} onClose={onClose} guard={{ dirty, onSave: create }}>
      <Choices label={t('acctForm.country')} value={country} onChange={pickCountry} choices={ACCT_COUNTRIES.map((c) => ({ value: c.code, label: c.names[l] }))} />
      <Field label={t(mode === 'home' ? 'acctForm.familyName' : 'acctForm.bizName')} value={nameAdd} onChange={setNameAdd} maxLength={NAME_ADD_MAX} />
      <Choices
        label={t('acctForm.taxYear')}
        value={String(yearOff)}
        onChange={(v) => setYearOff(Number(v))}
        choices={[-1, 0, 1].map((d) => ({ value: String(d), label: yearLabel(thisYear + d, start) }))}
      />
      <Choices
        label={t('acctForm.periods')}
        value={period}
        onChange={setPeriod}
        choices={(['bi', 'month', 'quarter'] as const).map((p) => ({ value: p, label: t('acctForm.period.' + p) }))}
      />
      <Field label={t('acctForm.currency') + ' (' + defaults.currency + ')'} value={currency} onChange={(v) => setCurrency(cleanCurrency(v))} maxLength={3} />
      <Choices label={t('acctForm.firstMonth')} value={String(start)} onChange={(v) => setStart(Number(v))} choices={months} />
      {showDisc ? <Note strong text={t('x17acct.disclaimerTitle')} /> : null}
      {showDisc ? <Note text={t('x17acct.disclaimer')} /> : null}
      <Note text={acctText(t, 'readyDesc', mode)} />
      <ButtonRow>
        <Button kind="plain" label={t('menu.cancel')} onPress={onClose} />
        <Button label={t('acctForm.create')} onPress={create} />
      </ButtonRow>
    </OptionsSheet>
  );
}

/** Records a preference mark ("1") as a system change. */
export function markPref(st: ReturnType<typeof useStore>, key: string): void {
  st.update((s) => ({ ...s, prefs: { ...((s as { prefs?: Record<string, string> }).prefs ?? {}), [key]: '1' } }), { system: true, undo: false });
}
