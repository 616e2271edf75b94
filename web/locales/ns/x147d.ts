// Texts of the organizer's places (x147d).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['openHere', 'Open here', 'פתיחה כאן', 'فتح هنا', 'Abrir aquí', 'ここで開く', 'Открыть здесь', '在此展開'],
  ['closeHere', 'Close here', 'סגירה כאן', 'إغلاق هنا', 'Cerrar aquí', 'ここで閉じる', 'Свернуть здесь', '在此收合'],
]);
