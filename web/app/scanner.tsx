// Scanned documents.
export { ScannerScreen as default } from '../lib/files/ui/ScannerScreen';
