// Ready-made lists, folders and cores.
export { ReadyScreen as default } from '../lib/suggestions/ui/ReadyScreen';
