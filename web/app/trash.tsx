// The trash.
export { TrashScreen as default } from '../lib/places/ui/ListScreens';
