// Folders tab.
export { GroupsTab as default } from '../../lib/places/ui/TabScreens';
