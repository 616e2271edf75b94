// The orientation lock.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["portraitLock", "Keep the screen upright", "נעילת המסך לאורך", "إبقاء الشاشة عمودية", "Mantener la pantalla en vertical", "画面を縦向きに固定", "Держать экран вертикально", "鎖定直向畫面"],
  ["portraitLockHint", "Only on a tablet that can lock its orientation.", "רק בטאבלט שיכול לנעול את כיוון המסך.", "على الجهاز اللوحي الذي يمكنه قفل الاتجاه فقط.", "Solo en una tableta que pueda bloquear la orientación.", "向きを固定できるタブレットでのみ使えます。", "Только на планшете, который может фиксировать ориентацию.", "僅適用於可鎖定方向的平板。"],
]);
