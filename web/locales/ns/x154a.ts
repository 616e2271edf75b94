import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['kindCore', 'Core', 'ליבה', 'نواة', 'Núcleo', 'コア', 'Ядро', '核心'],
  ['kindClock', 'Clock item', 'פריט שעון', 'عنصر الساعة', 'Elemento del reloj', '時計の項目', 'Элемент часов', '時鐘項目'],
]);
