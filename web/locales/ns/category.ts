// Going back from a screen.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['back', 'Back', 'חזרה', 'رجوع', 'Atrás', '戻る', 'Назад', '返回'],
]);
