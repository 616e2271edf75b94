// Bookkeeping's background reading of documents, mounted per account by the root layout.
import { registerHost } from '../../router/hosts';
import { RecognitionHost } from './RecognitionHost';

export function installRecognition(): void {
  registerHost('recognitionHost', RecognitionHost);
}
