// Instant Files.
export { InstantFilesScreen as default } from '../lib/files/ui/InstantFilesScreen';
