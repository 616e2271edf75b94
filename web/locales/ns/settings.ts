// Settings texts the header uses.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['save', 'Save', 'שמירה', 'حفظ', 'Guardar', '保存', 'Сохранить', '儲存'],
  ['moreInfo', 'More information', 'מידע נוסף', 'مزيد من المعلومات', 'Más información', '詳しい情報', 'Подробнее', '更多資訊'],
]);
