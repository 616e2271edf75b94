// Zoom actions.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['zoomIn', 'Zoom in', 'הגדלה', 'تكبير', 'Acercar', '拡大', 'Увеличить', '放大'],
  ['zoomOut', 'Zoom out', 'הקטנה', 'تصغير', 'Alejar', '縮小', 'Уменьшить', '縮小'],
  ['zoomReset', 'Reset zoom', 'איפוס התקריב', 'إعادة ضبط التكبير', 'Restablecer zoom', 'ズームをリセット', 'Сбросить масштаб', '重設縮放'],
]);
