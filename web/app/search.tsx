// Search.
export { SearchScreen as default } from '../lib/places/ui/ListScreens';
