// Texts of the organizer's places (groups).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Folders', 'תיקיות', 'المجلدات', 'Carpetas', 'フォルダー', 'Папки', '資料夾'],
  ['subtitle', 'Folders gather lists.', 'תיקיות מקבצות רשימות.', 'تجمع المجلدات القوائم.', 'Las carpetas reúnen listas.', 'フォルダーはリストをまとめます。', 'Папки объединяют списки.', '資料夾收納清單。'],
  ['emptyTitle', 'No folders yet', 'עדיין אין תיקיות', 'لا توجد مجلدات بعد', 'Aún no hay carpetas', 'まだフォルダーはありません', 'Папок пока нет', '還沒有資料夾'],
  ['emptyHint', 'Add a folder with the + button.', 'אפשר להוסיף תיקייה בכפתור +.', 'أضف مجلدًا بزر +.', 'Añade una carpeta con el botón +.', '+ ボタンでフォルダーを追加できます。', 'Добавьте папку кнопкой +.', '用 + 按鈕新增資料夾。'],
  ['cancel', 'Back home', 'חזרה לבית', 'العودة إلى الرئيسية', 'Volver al inicio', 'ホームに戻る', 'На главную', '回到首頁'],
  ['newGroup', 'New folder', 'תיקייה חדשה', 'مجلد جديد', 'Nueva carpeta', '新しいフォルダー', 'Новая папка', '新資料夾'],
  [
    'count',
    { one: "1 list", other: "{{count}} lists" },
    { one: "רשימה אחת", other: "{{count}} רשימות" },
    { one: "قائمة واحدة", other: "{{count}} من القوائم" },
    { one: "1 lista", other: "{{count}} listas" },
    { other: "リスト{{count}}件" },
    { one: "{{count}} список", other: "списков: {{count}}" },
    { other: "{{count}} 個清單" },
  ],
  ['newListHere', 'New list in this folder', 'רשימה חדשה בתיקייה', 'قائمة جديدة في هذا المجلد', 'Nueva lista en esta carpeta', 'このフォルダーに新しいリスト', 'Новый список в этой папке', '在此資料夾新增清單'],
  ['allTasks', 'All tasks of the folder', 'כל משימות התיקייה', 'كل مهام المجلد', 'Todas las tareas de la carpeta', 'フォルダーのすべてのタスク', 'Все задачи папки', '資料夾的所有任務'],
  ['allTasksInfo', 'The tasks of every list in this folder.', 'המשימות של כל הרשימות בתיקייה.', 'مهام كل القوائم في هذا المجلد.', 'Las tareas de todas las listas de esta carpeta.', 'このフォルダー内のすべてのリストのタスクです。', 'Задачи всех списков этой папки.', '此資料夾中每個清單的任務。'],
  ['allTasksNew', 'New task in the folder', 'משימה חדשה בתיקייה', 'مهمة جديدة في المجلد', 'Nueva tarea en la carpeta', 'フォルダーに新しいタスク', 'Новая задача в папке', '在資料夾新增任務'],
  ['allTasksAddTo', 'Add to:', 'הוספה אל:', 'إضافة إلى:', 'Añadir a:', '追加先:', 'Добавить в:', '新增到：'],
  ['allTasksAdded', 'Added to {{name}}', 'נוספה אל {{name}}', 'أُضيفت إلى {{name}}', 'Añadida a {{name}}', '{{name}}に追加しました', 'Добавлено в «{{name}}»', '已新增到 {{name}}'],
  ['allTasksBack', 'Back to the folder', 'חזרה לתיקייה', 'العودة إلى المجلد', 'Volver a la carpeta', 'フォルダーに戻る', 'Назад к папке', '返回資料夾'],
  ['builtinOf', 'A ready-made folder: {{type}}', 'תיקייה מוכנה: {{type}}', 'مجلد جاهز: {{type}}', 'Carpeta prediseñada: {{type}}', '既製のフォルダー: {{type}}', 'Готовая папка: {{type}}', '現成資料夾：{{type}}'],
  ['confirmDelete', 'The folder goes to the trash for 30 days.', 'התיקייה תעבור לסל המחזור ל־30 יום.', 'ينتقل المجلد إلى سلة المحذوفات لمدة 30 يومًا.', 'La carpeta va a la papelera durante 30 días.', 'フォルダーは30日間ゴミ箱に保管されます。', 'Папка попадёт в корзину на 30 дней.', '資料夾會移到垃圾桶保留 30 天。'],
  ['confirmRemoveUse', 'The ready-made folder and its lists go to the trash for 30 days.', 'התיקייה המוכנה והרשימות שלה יעברו לסל המחזור ל־30 יום.', 'ينتقل المجلد الجاهز وقوائمه إلى سلة المحذوفات لمدة 30 يومًا.', 'La carpeta prediseñada y sus listas van a la papelera durante 30 días.', '既製のフォルダーとそのリストは30日間ゴミ箱に保管されます。', 'Готовая папка и её списки попадут в корзину на 30 дней.', '現成資料夾及其清單會移到垃圾桶保留 30 天。'],
  ['delete', 'Delete folder', 'מחיקת התיקייה', 'حذف المجلد', 'Eliminar carpeta', 'フォルダーを削除', 'Удалить папку', '刪除資料夾'],
  ['emptyGroupHint', 'This folder has no lists yet.', 'בתיקייה הזאת עדיין אין רשימות.', 'لا توجد قوائم في هذا المجلد بعد.', 'Esta carpeta aún no tiene listas.', 'このフォルダーにはまだリストがありません。', 'В этой папке пока нет списков.', '這個資料夾還沒有清單。'],
  ['hiddenTitle', 'Hidden lists', 'רשימות מוסתרות', 'القوائم المخفية', 'Listas ocultas', '非表示のリスト', 'Скрытые списки', '隱藏的清單'],
  ['hiddenHint', 'These lists are hidden in this folder.', 'הרשימות האלה מוסתרות בתיקייה הזאת.', 'هذه القوائم مخفية في هذا المجلد.', 'Estas listas están ocultas en esta carpeta.', 'これらのリストはこのフォルダーで非表示です。', 'Эти списки скрыты в этой папке.', '這些清單在此資料夾中已隱藏。'],
  ['showAgain', 'Show {{name}} again', 'הצגה מחדש של {{name}}', 'إظهار {{name}} مجددًا', 'Mostrar {{name}} de nuevo', '{{name}}を再表示', 'Снова показать «{{name}}»', '重新顯示 {{name}}'],
  ['rename', 'Rename folder', 'שינוי שם התיקייה', 'إعادة تسمية المجلد', 'Renombrar carpeta', 'フォルダーの名前を変更', 'Переименовать папку', '重新命名資料夾'],
  ['save', 'Save', 'שמירה', 'حفظ', 'Guardar', '保存', 'Сохранить', '儲存'],
]);
