// Lists in no folder.
export { WanderingScreen as default } from '../lib/places/ui/WanderingScreen';
