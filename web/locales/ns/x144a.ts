// Zoom actions.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['forward', 'Forward', 'קדימה', 'تقدّم', 'Adelante', '進む', 'Вперёд', '前進'],
  ['noForward', 'Nothing to go forward to', 'אין לאן להתקדם', 'لا يوجد ما يمكن التقدم إليه', 'No hay nada hacia adelante', '進む先がありません', 'Некуда перейти вперёд', '沒有可前進的畫面'],
  ['zoomIn', 'Zoom in', 'הגדלה', 'تكبير', 'Acercar', '拡大', 'Увеличить', '放大'],
  ['zoomOut', 'Zoom out', 'הקטנה', 'تصغير', 'Alejar', '縮小', 'Уменьшить', '縮小'],
  ['zoomReset', 'Reset zoom', 'איפוס התקריב', 'إعادة ضبط التكبير', 'Restablecer zoom', 'ズームをリセット', 'Сбросить масштаб', '重設縮放'],
]);
