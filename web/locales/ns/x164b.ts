// Short weekday names of the weekday picker, Sunday first.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['d0', 'Sun', 'א׳', 'أحد', 'Dom', '日', 'Вс', '日'],
  ['d1', 'Mon', 'ב׳', 'اثنين', 'Lun', '月', 'Пн', '一'],
  ['d2', 'Tue', 'ג׳', 'ثلاثاء', 'Mar', '火', 'Вт', '二'],
  ['d3', 'Wed', 'ד׳', 'أربعاء', 'Mié', '水', 'Ср', '三'],
  ['d4', 'Thu', 'ה׳', 'خميس', 'Jue', '木', 'Чт', '四'],
  ['d5', 'Fri', 'ו׳', 'جمعة', 'Vie', '金', 'Пт', '五'],
  ['d6', 'Sat', 'ש׳', 'سبت', 'Sáb', '土', 'Сб', '六'],
  ["noFolderNote", "Without a folder the list stays in the Instant Folder.", "בלי תיקייה הרשימה תישאר בתיקייה המיידית.", "بدون مجلد تبقى القائمة في المجلد الفوري.", "Sin carpeta, la lista se queda en la carpeta instantánea.", "フォルダーなしの場合、リストはインスタントフォルダーに残ります。", "Без папки список останется в мгновенной папке.", "沒有資料夾時，清單會留在即時資料夾。"],
  ["addReminder", "Add a reminder", "הוספת תזכורת", "إضافة تذكير", "Añadir un recordatorio", "リマインダーを追加", "Добавить напоминание", "新增提醒"],
  ["editReminder", "Edit the reminder", "עריכת התזכורת", "تعديل التذكير", "Editar el recordatorio", "リマインダーを編集", "Изменить напоминание", "編輯提醒"],
  ['joinedHere', 'It is in your lists now.', 'היא ברשימות שלך עכשיו.', 'أصبحت الآن ضمن قوائمك.', 'Ya está en tus listas.', 'リストに追加されました。', 'Теперь он в ваших списках.', '現在已在你的清單中。'],
]);
