// The zoom menu.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['zoom', 'Zoom', 'תקריב', 'التكبير', 'Zoom', 'ズーム', 'Масштаб', '縮放'],
]);
