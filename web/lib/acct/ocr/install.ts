// Bookkeeping's background reading of documents, mounted per account by the root layout; PDFs are
// read through the viewer page's text and page-image hosts.
import { PdfTextHost, PdfThumbsHost } from '../../files/viewer/PdfHosts';
import { registerHost } from '../../router/hosts';
import { RecognitionHost, setPdfHosts } from './RecognitionHost';

export function installRecognition(): void {
  setPdfHosts({ Text: PdfTextHost, Thumbs: PdfThumbsHost });
  registerHost('recognitionHost', RecognitionHost);
}
