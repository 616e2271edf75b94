// The archive.
export { ArchiveScreen as default } from '../lib/places/ui/ListScreens';
