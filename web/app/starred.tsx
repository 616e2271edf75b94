// Favourite lists and cards.
export { StarredScreen as default } from '../lib/places/ui/ListScreens';
