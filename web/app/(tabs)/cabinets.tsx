// Drawers tab (or the cores, in cores mode).
export { CabinetsTab as default } from '../../lib/places/ui/TabScreens';
