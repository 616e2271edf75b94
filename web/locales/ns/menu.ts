// Buttons shared by alerts and menus.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['options', 'More', 'עוד', 'المزيد', 'Más', 'その他', 'Ещё', '更多'],
  ['ok', 'OK', 'אישור', 'حسنًا', 'Aceptar', 'OK', 'ОК', '確定'],
  ['cancel', 'Cancel', 'ביטול', 'إلغاء', 'Cancelar', 'キャンセル', 'Отмена', '取消'],
  ['more', 'More options', 'אפשרויות נוספות', 'خيارات أخرى', 'Más opciones', 'その他のオプション', 'Другие действия', '更多選項'],
]);
