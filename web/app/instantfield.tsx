// The lists in no folder.
export { InstantFieldScreen as default } from '../lib/places/ui/ContainerScreens';
