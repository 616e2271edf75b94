<<<<<<< HEAD
// Texts of the organizer's places (settings).
=======
// Settings texts the header uses.
>>>>>>> main
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
<<<<<<< HEAD
=======
  ['save', 'Save', 'שמירה', 'حفظ', 'Guardar', '保存', 'Сохранить', '儲存'],
>>>>>>> main
  ['moreInfo', 'More information', 'מידע נוסף', 'مزيد من المعلومات', 'Más información', '詳しい情報', 'Подробнее', '更多資訊'],
]);
