// After the welcome: offers to move a card that sits alone in a single-card list into a proper list.
import { useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { Text, View } from 'react-native';
import { othersOpenExcept, setOtherModalOpen, subscribeModals } from '../../../modals/registry';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { signedInUser } from '../../common';
import { listIconName, moveSingleIntoList } from '../../lists';
import { Btn, Glyph, Note, TextBtn } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { playSound } from '../sounds';
import { placementCandidates, placementTargets } from './placement';

let dismissed = false;
const othersOpen = () => othersOpenExcept('placeCards');

export function PlaceCardsDialog() {
  const { t, state, update, ready, lang, categoryName, folderName } = useStore();
  const [chosen, setChosen] = useState<string | null>(null);
  const [, setTick] = useState(0);
  const blocked = useSyncExternalStore(subscribeModals, othersOpen, othersOpen);
  const cands = useMemo(() => (ready && state.settings.welcomeDone ? placementCandidates(state, signedInUser()?.uid) : []), [ready, state]);
  const first = cands[0];
  // Other popups only keep it from coming up: once up, its own sheet counts as an open popup too.
  const [up, setUp] = useState(false);
  useEffect(() => {
    if (!up && first && !dismissed && !blocked) setUp(true);
    else if (up && (!first || dismissed)) setUp(false);
  }, [up, first, blocked]);
  const shown = up && !!first && !dismissed;
  useEffect(() => setChosen(null), [first?.list.id]);
  useEffect(() => {
    if (!shown) return;
    setOtherModalOpen(true, 'placeCards');
    return () => setOtherModalOpen(false, 'placeCards');
  }, [shown]);
  if (!shown || !first) return null;
  const targets = placementTargets(state, first, categoryName, lang);
  const name = folderName(first.card) || categoryName(first.list);
  const move = () => {
    if (!chosen) return;
    playSound('confirm');
    const own = (first.card.ownName || first.card.name || '').trim();
    const cardName = own || (first.list.suffix ?? '').trim() || categoryName(first.list);
    update((s) => moveSingleIntoList(s, first.list.id, chosen, cardName));
  };
  return (
    <OptionsSheet visible title={t('x102a.placeTitle')} onClose={() => ((dismissed = true), setTick((x) => x + 1))}>
      <Text style={{ fontSize: 15, color: INK.primary }}>{t('x102a.placeBody', { name })}</Text>
      {cands.length > 1 ? <Note>{t('x102a.placeCount', { count: cands.length })}</Note> : null}
      {targets.length ? (
        targets.map((l) => (
          <Btn key={l.id} label={categoryName(l)} role="radio" checked={chosen === l.id} onPress={() => setChosen(l.id)} style={{ flexDirection: 'row', justifyContent: 'flex-start', gap: 10, paddingVertical: 8 }}>
            <Glyph name={chosen === l.id ? 'radio-button-on' : 'radio-button-off'} size={24} color={INK.primary} />
            <Glyph name={listIconName(l)} size={22} />
            <Text style={{ fontSize: 15, color: INK.primary }}>{categoryName(l)}</Text>
          </Btn>
        ))
      ) : (
        <Note>{t('x102a.placeNone')}</Note>
      )}
      <View style={{ flexDirection: 'row', justifyContent: 'flex-end', gap: 8 }}>
        <TextBtn label={t('appUpdate.later')} onPress={() => ((dismissed = true), setTick((x) => x + 1))} />
        <TextBtn label={t('names.placeMove')} tone="primary" disabled={!chosen} onPress={move} />
      </View>
    </OptionsSheet>
  );
}
