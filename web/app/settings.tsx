// Settings.
export { SettingsScreen as default } from '../lib/settings/ui/SettingsScreen';
