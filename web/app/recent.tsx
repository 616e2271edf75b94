// History.
export { RecentScreen as default } from '../lib/places/ui/ListScreens';
