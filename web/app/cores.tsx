// The cores.
export { CoresScreen as default } from '../lib/places/ui/ContainerScreens';
