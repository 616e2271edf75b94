// Amounts and days of the books in the country's formats and the reader's
// language (Latin digits, as the organizer writes numbers everywhere).

export function acctLocale(country: string | null | undefined, lang: string): string {
  const region = String(country ?? '').toUpperCase() || undefined;
  const base = lang === 'zh' ? 'zh-Hant' : lang || 'en';
  const tag = region ? `${base}-${region}` : base === 'zh-Hant' ? 'zh-Hant-TW' : base;
  try {
    return Intl.getCanonicalLocales(tag)[0] + '-u-nu-latn';
  } catch {
    return 'en-u-nu-latn';
  }
}

const money = new Map<string, Intl.NumberFormat>();
/** The amount with the currency sign, two decimals (three for the three-decimal currencies). */
export function fmtMoney(n: number | null | undefined, currency: string | null | undefined, country: string | null | undefined, lang: string): string {
  if (typeof n !== 'number' || !Number.isFinite(n)) return '';
  const cur = /^[A-Z]{3}$/.test(String(currency ?? '')) ? String(currency) : '';
  const key = acctLocale(country, lang) + '|' + cur;
  let f = money.get(key);
  if (!f) {
    try {
      f = cur
        ? new Intl.NumberFormat(acctLocale(country, lang), { style: 'currency', currency: cur })
        : new Intl.NumberFormat(acctLocale(country, lang), { minimumFractionDigits: 2, maximumFractionDigits: 2 });
    } catch {
      f = new Intl.NumberFormat('en', { minimumFractionDigits: 2, maximumFractionDigits: 2 });
    }
    money.set(key, f);
  }
  return f.format(n);
}

/** A plain amount without currency, two decimals. */
export function fmtAmount(n: number | null | undefined, country: string | null | undefined, lang: string): string {
  return fmtMoney(n, null, country, lang);
}

/** An ISO day ("2026-05-04") as the country writes it; other text as it stands. */
export function fmtDay(iso: string | null | undefined, country: string | null | undefined, lang: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(iso ?? ''));
  if (!m) return String(iso ?? '');
  const d = new Date(Date.UTC(+m[1], +m[2] - 1, +m[3]));
  return new Intl.DateTimeFormat(acctLocale(country, lang), { year: 'numeric', month: '2-digit', day: '2-digit', timeZone: 'UTC' }).format(d);
}

/** A month ("2026-05") as its name and year. */
export function fmtMonth(ym: string, country: string | null | undefined, lang: string): string {
  const m = /^(\d{4})-(\d{2})/.exec(ym);
  if (!m) return ym;
  return new Intl.DateTimeFormat(acctLocale(country, lang), { year: 'numeric', month: 'short', timeZone: 'UTC' }).format(new Date(Date.UTC(+m[1], +m[2] - 1, 1)));
}
