// Mounts the organizer's hosts in the root layout's slots.
import { registerHost } from '../../router/hosts';
import { DragLabelHost } from './dnd/DragLabelHost';
import { ItemOpsHost } from './ItemOpsHost';
import { PlaceCardsDialog } from './cards/PlaceCardsDialog';
import { playDing, playTick } from '../../sounds/player';
import { setOrganizerSoundPlayer } from './sounds';
import { addPlacesListRows } from './lists/placesListRows';

export function registerOrganizerHosts(): void {
  registerHost('itemOps', ItemOpsHost);
  registerHost('dragLabel', DragLabelHost);
  registerHost('placeCards', PlaceCardsDialog);
  addPlacesListRows();
  setOrganizerSoundPlayer((s) => (s === 'done' ? playDing() : playTick()));
}
