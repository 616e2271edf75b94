// The zoom menu and the popup zoom buttons.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['zoom', 'Zoom', 'זום', 'التكبير', 'Zoom', 'ズーム', 'Масштаб', '縮放'],
  ['zoomIn', 'Zoom in', 'הגדלה', 'تكبير', 'Ampliar', '拡大', 'Увеличить', '放大'],
  ['zoomOut', 'Zoom out', 'הקטנה', 'تصغير', 'Reducir', '縮小', 'Уменьшить', '縮小'],
]);
