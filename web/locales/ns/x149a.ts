import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['kindCore', 'Core', 'ליבה', 'نواة', 'Núcleo', 'コア', 'Ядро', '核心'],
]);
