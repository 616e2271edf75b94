// Which text the account screens show for a failure, and the web site's
// pages they link to.
import settings from '../../../config/settings.json';
import { formatShortDate } from '../i18n/format';
import { i18n } from '../i18n/state';

const SITE = `https://${settings.webHosts[0]}`;

/** The text key shown under "account.errTitle" for an authentication failure. */
export function authErrorKey(code: string): string {
  switch (code) {
    case 'auth/network-request-failed':
      return 'account.errNetwork';
    case 'auth/too-many-requests':
    case 'auth/quota-exceeded':
      return 'account.errTooMany';
    case 'auth/invalid-email':
      return 'account.errEmail';
    case 'auth/email-already-in-use':
      return 'account.errInUse';
    default:
      return 'account.errGeneral';
  }
}

/** Title and body of a failed guest start. */
export function guestErrorKeys(code: string): { title: string; body: string } {
  if (code === 'tallora/guest-disabled') return { title: 'x98.guestErrTitle', body: 'x98.guestErrBody' };
  if (code === 'auth/network-request-failed') return { title: 'account.errTitle', body: 'account.errNetwork' };
  return { title: 'account.errTitle', body: 'account.errGeneral' };
}

/** The privacy or terms page; the legal pages exist in Hebrew and English only. */
export function legalUrl(page: 'privacy' | 'terms', lang: string): string {
  return `${SITE}/${page}?lang=${lang === 'he' ? 'he' : 'en'}`;
}

/** The privacy page in the app's language, as the welcome introduction links it. */
export function privacyUrl(lang: string): string {
  return `${SITE}/privacy?lang=${encodeURIComponent(lang)}`;
}

export const GET_LANGS = ['he', 'ar', 'en', 'es', 'ru', 'zh', 'ja'] as const;
export function getUrl(lang: string): string {
  return `${SITE}/get/${(GET_LANGS as readonly string[]).includes(lang) ? lang : 'en'}`;
}
export function storeLinks(): string {
  return SITE;
}

/** The last sync time: hours and minutes today, else the day and month in the language's order and the time. */
export function syncTimeText(at: number, now: number, lang: string = i18n.language): string {
  const d = new Date(at);
  const n = new Date(now);
  const hm = `${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
  const today = d.getFullYear() === n.getFullYear() && d.getMonth() === n.getMonth() && d.getDate() === n.getDate();
  return today ? hm : `${formatShortDate(lang, d)} ${hm}`;
}
