// The navigation menu and the pane header's location line.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['navMenu', 'Navigation', 'ניווט', 'التنقل', 'Navegación', 'ナビゲーション', 'Навигация', '導覽'],
  ['location', 'Location', 'מיקום', 'الموقع', 'Ubicación', '場所', 'Расположение', '位置'],
]);
