// The row that pins an item to the top of the home favourites, or unpins it; the eleventh pin is refused.
import { isFavPinned, pinItem } from '../../favourites';
import { useStore } from '../../store/store';
import { SheetRow } from './plain';

export function HomePinRow({ itemKey, onClose }: { itemKey: string; onClose: () => void }) {
  const { t, state, update, notify } = useStore();
  const pinned = isFavPinned(state, itemKey);
  return (
    <SheetRow label={pinned ? t('recent.unpin') : t('recent.pin')} icon="pin"
      onPress={() => {
        onClose();
        const r = pinItem(state, itemKey, !pinned);
        if (r.refusal) notify(t(r.refusal.message, r.refusal.params as Record<string, string>), 'pin');
        else update(() => r.state);
      }} />
  );
}
