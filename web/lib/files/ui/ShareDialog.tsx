// Sending one document to another user's e-mail address.
import { useState } from 'react';
import { Text, TextInput } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { Btn } from '../../places/ui/bits';
import { useStore } from '../../store/store';
import { cardTitle } from '../queries';
import { canShareOne, sendToAddress, TRANSIT_HOURS, type SendResult } from '../transit';
import type { FileCard } from '../types';
import { Dialog } from './Dialog';

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export const SEND_ERROR_TEXT: Readonly<Record<Exclude<SendResult, 'ok'>, string>> = {
  guest: 'x150f.guestShare',
  badEmail: 'emailInvite.badEmail',
  self: 'x150f.shareSelf',
  size: 'x17files.shareOneSize',
  missing: 'x148f.errMissing',
  upload: 'x150f.shareUpload',
  limit: 'x150f.shareLimit',
  already: 'x150f.shareAlready',
  error: 'x150f.shareFailed',
};

export function ShareDialog({ card, onClose }: { card: FileCard; onClose: () => void }) {
  const st = useStore();
  const [address, setAddress] = useState('');
  const [busy, setBusy] = useState(false);
  const title = cardTitle(card);
  const send = async () => {
    if (!EMAIL.test(address.trim())) {
      showAlert(st.t('share.errTitle'), st.t('emailInvite.badEmail'), [{ text: st.t('x98.gotIt') }]);
      return;
    }
    setBusy(true);
    st.notify(st.t('x150f.sharing'), 'mail-outline', 2500);
    const r = await sendToAddress(card, address, String(st.state.settings.name ?? ''));
    setBusy(false);
    if (r === 'ok') {
      st.notify(st.t('emailInvite.sent'), 'mail-outline', 3000);
      onClose();
    } else showAlert(st.t('share.errTitle'), st.t(SEND_ERROR_TEXT[r]), [{ text: st.t('x98.gotIt') }]);
  };
  if (!canShareOne(card.files?.[0]?.size ?? 0)) {
    return (
      <Dialog title={title} onClose={onClose}>
        <Text style={{ fontSize: 15, color: '#374151' }}>{st.t('x17files.shareOneSize')}</Text>
      </Dialog>
    );
  }
  return (
    <Dialog title={st.t('share.title', { name: title })} onClose={onClose}>
      <Text style={{ fontSize: 14, color: '#374151' }}>{st.t('x17files.shareOneInfo', { hours: TRANSIT_HOURS })}</Text>
      <TextInput
        autoFocus
        value={address}
        onChangeText={(v: string) => setAddress(v.slice(0, 200))}
        onSubmitEditing={() => void send()}
        placeholder={st.t('emailInvite.field')}
        aria-label={st.t('emailInvite.field')}
        inputMode="email"
        style={{ borderWidth: 1, borderColor: '#D1D5DB', borderRadius: 10, padding: 10, fontSize: 16 }}
      />
      <Btn label={st.t('x150f.sendNow')} text={st.t('x150f.sendNow')} bg="#7A0F2E" color="#FFFFFF" disabled={busy || !address.trim()} onPress={() => void send()} />
    </Dialog>
  );
}
