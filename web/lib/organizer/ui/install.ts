// Mounts the organizer's hosts in the root layout's slots.
import { registerHost } from '../../router/hosts';
import { DragLabelHost } from './dnd/DragLabelHost';
import { ItemOpsHost } from './ItemOpsHost';

export function registerOrganizerHosts(): void {
  registerHost('itemOps', ItemOpsHost);
  registerHost('dragLabel', DragLabelHost);
}
