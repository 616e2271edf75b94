// Buttons shared by alerts and menus.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['options', 'More', 'עוד', 'المزيد', 'Más', 'その他', 'Ещё', '更多'],
  ['back', 'Back', 'חזרה', 'رجوع', 'Atrás', '戻る', 'Назад', '返回'],
  ['delete', 'Delete', 'מחיקה', 'حذف', 'Eliminar', '削除', 'Удалить', '刪除'],
  ['deleteNamed', 'Delete {{name}}?', 'למחוק את {{name}}?', 'حذف {{name}}؟', '¿Eliminar {{name}}?', '{{name}}を削除しますか?', 'Удалить «{{name}}»?', '要刪除 {{name}} 嗎？'],
  ['removeUse', 'Stop using', 'הפסקת שימוש', 'إيقاف الاستخدام', 'Dejar de usar', '使用をやめる', 'Перестать использовать', '停止使用'],
  ['removeUseConfirm', 'Stop using', 'הפסקת שימוש', 'إيقاف الاستخدام', 'Dejar de usar', '使用をやめる', 'Перестать использовать', '停止使用'],
  ['removeUseNamed', 'Stop using {{name}}?', 'להפסיק להשתמש ב־{{name}}?', 'إيقاف استخدام {{name}}؟', '¿Dejar de usar {{name}}?', '{{name}}の使用をやめますか?', 'Перестать использовать «{{name}}»?', '要停止使用 {{name}} 嗎？'],
  ['save', 'Save', 'שמירה', 'حفظ', 'Guardar', '保存', 'Сохранить', '儲存'],
  ['ok', 'OK', 'אישור', 'حسنًا', 'Aceptar', 'OK', 'ОК', '確定'],
  ['cancel', 'Cancel', 'ביטול', 'إلغاء', 'Cancelar', 'キャンセル', 'Отмена', '取消'],
  ['more', 'More options', 'אפשרויות נוספות', 'خيارات أخرى', 'Más opciones', 'その他のオプション', 'Другие действия', '更多選項'],
]);
