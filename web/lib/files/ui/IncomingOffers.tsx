// Documents other users sent to this user's address, each with accept and decline.
import { useState, useSyncExternalStore } from 'react';
import { Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { Btn } from '../../places/ui/bits';
import { useStore } from '../../store/store';
import { acceptShare, declineShare, type Offer } from '../transit';
import { KindBadge } from './FileCardTile';

let offers: Offer[] = [];
const watchers = new Set<() => void>();
export function setPendingShares(next: Offer[]): void {
  offers = next;
  for (const w of [...watchers]) w();
}
export function usePendingShares(): Offer[] {
  return useSyncExternalStore(
    (fn) => {
      watchers.add(fn);
      return () => void watchers.delete(fn);
    },
    () => offers,
    () => offers,
  );
}

export function FileShareInviteRow({ share }: { share: Offer }) {
  const st = useStore();
  const [busy, setBusy] = useState(false);
  const title = share.title || share.name;
  const accept = async () => {
    setBusy(true);
    const r = await acceptShare(share);
    setBusy(false);
    if (r === 'ok') st.notify(st.t('x150f.accepted'), 'document-outline', 2500);
    else showAlert(title, st.t(r === 'notPdf' ? 'x150f.onlyPdf' : r === 'bad' ? 'x150f.offerBad' : 'x150f.offerFailed'), [{ text: st.t('x98.gotIt') }]);
  };
  return (
    <View role="listitem" aria-label={title} style={{ flexDirection: 'row', alignItems: 'center', gap: 10, backgroundColor: '#FFF7ED', borderRadius: 12, padding: 8, borderWidth: 1, borderColor: '#FFC9A8' }}>
      <KindBadge kind="pdf" size={40} />
      <View style={{ flex: 1 }}>
        <Text numberOfLines={1} style={{ fontSize: 15, fontWeight: '700', color: '#111827' }}>{title}</Text>
        <Text numberOfLines={1} style={{ fontSize: 12, color: '#6B7280' }}>{st.t('x150f.offerFrom', { name: share.fromName || '—' })}</Text>
      </View>
      <Btn small label={st.t('x150f.accept') + ': ' + title} text={st.t('x150f.accept')} bg="#7A0F2E" color="#FFFFFF" disabled={busy} onPress={() => void accept()} />
      <Btn small label={st.t('x150f.decline') + ': ' + title} text={st.t('x150f.decline')} disabled={busy} onPress={() => void declineShare(share)} />
    </View>
  );
}

export function IncomingOffers() {
  const list = usePendingShares();
  if (!list.length) return null;
  return (
    <View role="list" style={{ gap: 6 }}>
      {list.map((o) => <FileShareInviteRow key={o.id} share={o} />)}
    </View>
  );
}
