// Kinds of archived items, as rows name them.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['kindCore', 'Core', 'ליבה', 'نواة', 'Núcleo', 'コア', 'Ядро', '核心'],
  ['kindCabinet', 'Drawer', 'מגירה', 'درج', 'Cajón', '引き出し', 'Ящик', '抽屜'],
]);
