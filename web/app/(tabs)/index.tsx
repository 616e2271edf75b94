// Home: quick bar, favourites, important tasks and the add-new menu.
export { HomeScreen as default } from '../../lib/places/ui/HomeScreen';
