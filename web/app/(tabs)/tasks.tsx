// Tasks tab.
export { TasksTab as default } from '../../lib/places/ui/TabScreens';
