// Scroll controls shared by every screen.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['scrollTop', 'Back to top', 'חזרה למעלה', 'العودة إلى الأعلى', 'Volver arriba', 'トップへ戻る', 'Наверх', '回到頂端'],
]);
