// Starts reading the stored document as the page's script begins, so the
// database's work overlaps the evaluation of everything else.
import { primeStateStorage } from './kv';
import { REC_KEY, STATE_KEY } from './persist';

primeStateStorage([STATE_KEY, REC_KEY]);
