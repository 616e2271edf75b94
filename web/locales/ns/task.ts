import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['close', 'Close', 'סגירה', 'إغلاق', 'Cerrar', '閉じる', 'Закрыть', '關閉'],
  ['noColor', 'No colour', 'ללא צבע', 'بلا لون', 'Sin color', '色なし', 'Без цвета', '無顏色'],
]);
