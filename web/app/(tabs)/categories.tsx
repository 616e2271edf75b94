// Lists tab.
export { CategoriesTab as default } from '../../lib/places/ui/TabScreens';
