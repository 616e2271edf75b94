// Page image sizes in the page editor.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['zoomIn', 'Zoom in', 'הגדלה', 'تكبير', 'Ampliar', '拡大', 'Увеличить', '放大'],
  ['zoomOut', 'Zoom out', 'הקטנה', 'تصغير', 'Reducir', '縮小', 'Уменьшить', '縮小'],
]);
