import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Cores', 'ליבות', 'النوى', 'Núcleos', 'コア', 'Ядра', '核心'],
  ['kindCore', 'Core', 'ליבה', 'نواة', 'Núcleo', 'コア', 'Ядро', '核心'],
]);
