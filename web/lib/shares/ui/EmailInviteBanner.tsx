// Invitations addressed to my e-mail, with accept and decline.
import { useCallback, useEffect, useRef, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { pageAccount } from '../../account/service';
import { hoverTip, useKitDir } from '../../kit';
import { useAccount } from '../../router/account';
import { useStore } from '../../store/store';
import { INK } from '../../theme/palette';
import { myEmailInvites } from '../cloud';
import type { Invite } from '../records';
import { decline, join, joinedText, JOIN_TOAST_MS } from './joining';
import { TaskPlaceSheet, withTaskPlace } from './TaskPlaceSheet';
import { ShareNameDialog } from './ShareNameDialog';

export const BANNER_POLL_MS = 120_000;
export const BANNER_MIN_GAP_MS = 60_000;

function Button({ label, onPress, strong }: { label: string; onPress: () => void; strong?: boolean }) {
  return (
    <Pressable accessibilityRole="button" aria-label={label} onPress={onPress} {...hoverTip(label)}
      style={{ paddingVertical: 7, paddingHorizontal: 14, borderRadius: 10, backgroundColor: strong ? INK.primary : '#FFFFFF', borderWidth: 1.5, borderColor: INK.primary }}>
      <Text style={{ color: strong ? '#FFFFFF' : INK.primary, fontWeight: '700', fontSize: 15 }}>{label}</Text>
    </Pressable>
  );
}

export function EmailInviteBanner() {
  const st = useStore();
  const t = st.t;
  const dir = useKitDir();
  const account = useAccount();
  const email = account && !account.isAnonymous ? account.email : null;
  const [invites, setInvites] = useState<Invite[]>([]);
  const [askName, setAskName] = useState<Invite | null>(null);
  const [askPlace, setAskPlace] = useState<Invite | null>(null);
  const last = useRef(-Infinity);

  const load = useCallback((force = false) => {
    if (!email) { setInvites([]); return; }
    const now = Date.now();
    if (!force && now - last.current < BANNER_MIN_GAP_MS) return;
    last.current = now;
    myEmailInvites(pageAccount().db, email).then(setInvites, () => undefined);
  }, [email]);

  useEffect(() => {
    load(true);
    const id = setInterval(() => load(), BANNER_POLL_MS);
    const onShow = () => { if (document.visibilityState === 'visible') load(); };
    document.addEventListener('visibilitychange', onShow);
    return () => { clearInterval(id); document.removeEventListener('visibilitychange', onShow); };
  }, [load]);

  const failed = () => st.notify(t('emailInvite.failed'), 'alert-circle', JOIN_TOAST_MS);
  const accept = (inv: Invite, placed = false) => {
    if (!(st.store.getState().settings.name ?? '').trim()) { setAskName(inv); return; }
    // A shared task first asks which of my lists it goes into.
    if (inv.kind === 'task' && !placed) { setAskPlace(inv); return; }
    void join(inv).then(() => { st.notify(joinedText(t, inv), 'people', JOIN_TOAST_MS); load(true); }, failed);
  };
  const refuse = (inv: Invite) => void decline(inv).then(() => { st.notify(t('share.declined'), 'people', JOIN_TOAST_MS); load(true); }, failed);

  if (!invites.length && !askName && !askPlace) return null;
  return (
    <View role="region" aria-label={t('emailInvite.title')} style={{ gap: 8, padding: 12, borderRadius: 14, backgroundColor: '#EEF2FF', marginVertical: 6 }}>
      <Text role="heading" aria-level={2} style={{ fontWeight: '800', fontSize: 15, color: INK.primary, ...dir.text }}>{t('emailInvite.title')}</Text>
      {invites.map((inv) => (
        <View key={inv.token} style={{ flexDirection: dir.row, alignItems: 'center', gap: 8, flexWrap: 'wrap' }}>
          <Text style={{ flex: 1, minWidth: 160, fontSize: 15, color: INK.primary, ...dir.text }}>
            {(inv.ownerName || '—') + ' · ' + inv.title}
          </Text>
          <Button strong label={t('emailInvite.accept')} onPress={() => accept(inv)} />
          <Button label={t('emailInvite.decline')} onPress={() => refuse(inv)} />
        </View>
      ))}
      {askPlace ? (
        <TaskPlaceSheet title={askPlace.title} onCancel={() => setAskPlace(null)}
          onJoin={(listId) => { const inv = askPlace; setAskPlace(null); st.update((s) => withTaskPlace(s, inv.shareId, listId), { system: true, undo: false }); accept(inv, true); }} />
      ) : null}
      <ShareNameDialog visible={!!askName} onCancel={() => setAskName(null)} onSaved={() => { const inv = askName; setAskName(null); if (inv) accept(inv); }} />
    </View>
  );
}
