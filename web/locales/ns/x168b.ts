// The question asked when leaving an editor with unsaved changes.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['leaveTitle', 'Leave without saving?', 'לצאת בלי לשמור?', 'الخروج دون حفظ؟', '¿Salir sin guardar?', '保存せずに閉じますか?', 'Выйти без сохранения?', '不儲存就離開？'],
  ['leave', 'Leave', 'יציאה', 'خروج', 'Salir', '閉じる', 'Выйти', '離開'],
]);
