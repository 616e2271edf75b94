// The introduction of the inbox, shown each time it opens until the user turns it off;
// from the second time on it offers to stop.
import { useEffect, useState } from 'react';
import { IntroSheet } from '../../../alerts/IntroSheet';
import { useStore } from '../../../store/store';

export function InboxIntro() {
  const { t, store, updateSettings } = useStore();
  const [seen, setSeen] = useState(0);
  useEffect(() => {
    const s = store.getState().settings;
    if (s.inboxIntroOff) return;
    const n = (s.inboxIntroSeen ?? 0) + 1;
    updateSettings({ inboxIntroSeen: n });
    setSeen(n);
    // Once per opening of the screen.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const close = () => setSeen(0);
  return (
    <IntroSheet visible={seen > 0} title={t('inboxIntro.title')} body={t('inboxIntro.body')} icon="flash" onClose={close}
      onNever={seen > 1 ? () => (updateSettings({ inboxIntroOff: true }), close()) : undefined}
      neverLabel={t('inboxIntro.never')} skipLabel={t('inboxIntro.skip')} />
  );
}
