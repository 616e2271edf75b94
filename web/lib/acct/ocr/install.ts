// Bookkeeping's background reading of documents, mounted per account by the root layout; PDFs are
// read through the viewer page's text and page-image hosts. Its code loads once the slot mounts,
// after the first screen is painted.
import { registerHost } from '../../router/hosts';
import { lazyHost } from '../../router/lazyHost';

export function installRecognition(): void {
  registerHost('recognitionHost', lazyHost(() => import('./recognitionSlot').then((m) => m.RecognitionHost)));
}
