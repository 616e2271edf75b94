// The status line of the cloud-folder settings card.
import type { CloudStatus } from '../controller';
import { PRODUCT } from '../names';

export const PATH_SEP = ' \u203A ';
export const STATUS_SEP = ' \u00B7 ';

type T = (key: string, params?: Record<string, unknown>) => string;

const PROVIDER_NAMES: Record<string, string> = { icloud: 'iCloud Drive', gdrive: 'Google Drive' };

/** Where the files are, as the card shows it: the provider and the product folder, else the last two parts of the path. */
export function whereText(st: Pick<CloudStatus, 'provider' | 'kind' | 'where'>): string {
  const prov = st.kind === 'icloud' || st.kind === 'gdrive' ? st.kind : st.provider && st.kind !== 'picked' && st.kind !== 'local' ? st.provider : undefined;
  if (prov && PROVIDER_NAMES[prov]) return PROVIDER_NAMES[prov] + PATH_SEP + PRODUCT;
  const parts = (st.where ?? '').split(/[\\/]+/).filter(Boolean);
  return parts.slice(-2).join(PATH_SEP);
}

export function statusLine(st: CloudStatus, t: T): string {
  switch (st.state) {
    case 'ready': {
      // The path stays one left-to-right island inside a right-to-left sentence.
      const out = [t('x17cloud.stReady', { where: '\u2068' + whereText(st) + '\u2069', count: st.files })];
      if (st.pending > 0) out.push(t('x17cloud.stPending', { count: st.pending }));
      if (st.gone > 0) out.push(t('x17cloud.stGone', { count: st.gone }));
      return out.join(STATUS_SEP);
    }
    case 'choose':
    case 'off':
      return t('x17cloud.stChoose');
    case 'connecting':
      return t('x17cloud.stConnecting');
    case 'guest':
      return t('x17cloud.stGuest');
    case 'prev':
      return t('x17cloud.stPrev');
    case 'error':
      return t(st.error === 'icloudOff' ? 'x17cloud.stIcloudOff' : st.error === 'denied' ? 'x17cloud.stDenied' : 'x17cloud.stError');
    default:
      return t('x17cloud.stUnavailable');
  }
}
