// The background reading host together with the viewer page's readers it drives: one script,
// loaded when the host's slot mounts.
import { PdfTextHost, PdfThumbsHost } from '../../files/viewer/PdfHosts';
import { RecognitionHost, setPdfHosts } from './RecognitionHost';

setPdfHosts({ Text: PdfTextHost, Thumbs: PdfThumbsHost });

export { RecognitionHost };
