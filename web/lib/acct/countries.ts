// Countries of the books: currency, first month of the tax year, VAT rate.

export interface AcctCountry {
  code: string;
  currency: string;
  start: number;
  vat: number | null;
  names: Record<'he' | 'en' | 'es' | 'ru' | 'ar' | 'zh' | 'ja', string>;
}

const c = (code: string, currency: string, start: number, vat: number | null, he: string, en: string, es: string, ru: string, ar: string, zh: string, ja: string): AcctCountry => ({
  code,
  currency,
  start,
  vat,
  names: { he, en, es, ru, ar, zh, ja },
});

export const ACCT_COUNTRIES: readonly AcctCountry[] = [
  c('IL', 'ILS', 1, 18, 'ישראל', 'Israel', 'Israel', 'Израиль', 'إسرائيل', '以色列', 'イスラエル'),
  c('US', 'USD', 1, null, 'ארצות הברית', 'United States', 'Estados Unidos', 'США', 'الولايات المتحدة', '美國', 'アメリカ合衆国'),
  c('GB', 'GBP', 4, 20, 'בריטניה', 'United Kingdom', 'Reino Unido', 'Великобритания', 'المملكة المتحدة', '英國', 'イギリス'),
  c('JP', 'JPY', 1, 10, 'יפן', 'Japan', 'Japón', 'Япония', 'اليابان', '日本', '日本'),
  c('ES', 'EUR', 1, 21, 'ספרד', 'Spain', 'España', 'Испания', 'إسبانيا', '西班牙', 'スペイン'),
  c('EG', 'EGP', 1, 14, 'מצרים', 'Egypt', 'Egipto', 'Египет', 'مصر', '埃及', 'エジプト'),
  c('SA', 'SAR', 1, 15, 'ערב הסעודית', 'Saudi Arabia', 'Arabia Saudí', 'Саудовская Аравия', 'السعودية', '沙烏地阿拉伯', 'サウジアラビア'),
  c('BH', 'BHD', 1, 10, 'בחריין', 'Bahrain', 'Baréin', 'Бахрейн', 'البحرين', '巴林', 'バーレーン'),
  c('AE', 'AED', 1, 5, 'איחוד האמירויות', 'United Arab Emirates', 'Emiratos Árabes Unidos', 'ОАЭ', 'الإمارات', '阿拉伯聯合大公國', 'アラブ首長国連邦'),
  c('AU', 'AUD', 7, 10, 'אוסטרליה', 'Australia', 'Australia', 'Австралия', 'أستراليا', '澳洲', 'オーストラリア'),
  c('RU', 'RUB', 1, 22, 'רוסיה', 'Russia', 'Rusia', 'Россия', 'روسيا', '俄羅斯', 'ロシア'),
];

const EXTRA_CURRENCIES = ['CAD', 'CHF', 'CNY', 'TWD', 'HKD', 'TRY', 'PLN', 'SEK', 'NOK', 'DKK', 'CZK', 'RON', 'THB', 'INR', 'MXN', 'BRL', 'JOD'];
export const CURRENCIES: readonly string[] = [...new Set(['ILS', 'USD', 'EUR', 'GBP', ...ACCT_COUNTRIES.map((x) => x.currency), ...EXTRA_CURRENCIES])];

const LANG_COUNTRY: Record<string, string> = { he: 'IL', en: 'US', es: 'ES', ru: 'RU', ar: 'SA', ja: 'JP' };

export function countryInfo(code: string | null | undefined): AcctCountry | undefined {
  const k = String(code ?? '').toUpperCase();
  return ACCT_COUNTRIES.find((x) => x.code === k);
}

const US_AMERICA = ['New_York', 'Detroit', 'Chicago', 'Denver', 'Boise', 'Phoenix', 'Los_Angeles', 'Anchorage', 'Juneau'];
const RU_EUROPE = ['Moscow', 'Kaliningrad', 'Samara', 'Volgograd', 'Saratov', 'Astrakhan', 'Ulyanovsk', 'Kirov'];
const RU_ASIA = ['Yekaterinburg', 'Omsk', 'Novosibirsk', 'Barnaul', 'Tomsk', 'Novokuznetsk', 'Krasnoyarsk', 'Irkutsk', 'Chita', 'Yakutsk', 'Vladivostok', 'Magadan', 'Sakhalin', 'Kamchatka', 'Anadyr'];
const ZONES: Record<string, string> = {
  'Asia/Jerusalem': 'IL',
  'Asia/Tel_Aviv': 'IL',
  Israel: 'IL',
  'Europe/London': 'GB',
  'Europe/Belfast': 'GB',
  GB: 'GB',
  'GB-Eire': 'GB',
  'Asia/Tokyo': 'JP',
  Japan: 'JP',
  'Europe/Madrid': 'ES',
  'Atlantic/Canary': 'ES',
  'Africa/Ceuta': 'ES',
  'Africa/Cairo': 'EG',
  Egypt: 'EG',
  'Asia/Riyadh': 'SA',
  'Asia/Bahrain': 'BH',
  'Asia/Dubai': 'AE',
  'Pacific/Honolulu': 'US',
};

export function countryOfZone(zone: string | null | undefined): string | undefined {
  const z = String(zone ?? '');
  if (!z) return undefined;
  if (ZONES[z]) return ZONES[z];
  if (z.startsWith('Australia/')) return 'AU';
  if (z.startsWith('US/')) return 'US';
  if (z.startsWith('America/')) {
    const rest = z.slice(8);
    if (US_AMERICA.includes(rest) || /^(Indiana|Kentucky|North_Dakota)\//.test(rest)) return 'US';
  }
  if (z.startsWith('Europe/') && RU_EUROPE.includes(z.slice(7))) return 'RU';
  if (z.startsWith('Asia/') && RU_ASIA.includes(z.slice(5))) return 'RU';
  return undefined;
}

export function countryDefaults(country: string | null | undefined, language: string | null | undefined): { country: string; currency: string; start: number; vat: number | null } {
  const known = countryInfo(country);
  if (known) return { country: known.code, currency: known.currency, start: known.start, vat: known.vat };
  const langCountry = countryInfo(LANG_COUNTRY[language ?? '']);
  if (country && String(country).trim()) {
    return { country: String(country).trim().toUpperCase(), currency: langCountry?.currency ?? 'USD', start: 1, vat: null };
  }
  if (langCountry) return { country: langCountry.code, currency: langCountry.currency, start: langCountry.start, vat: langCountry.vat };
  return { country: 'US', currency: 'USD', start: 1, vat: null };
}
