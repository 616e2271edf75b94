// Field labels of contact cards.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['website', 'Website', 'אתר אינטרנט', 'الموقع الإلكتروني', 'Sitio web', 'ウェブサイト', 'Сайт', '網站'],
  ['crm', 'Card note', 'הערת כרטיס', 'ملاحظة البطاقة', 'Nota de la tarjeta', 'カードのメモ', 'Заметка карточки', '卡片備註'],
  ["reminder", "Reminder", "תזכורת", "تذكير", "Recordatorio", "リマインダー", "Напоминание", "提醒"],
  ["reminderAt", "Reminder · {{when}}", "תזכורת · {{when}}", "تذكير · {{when}}", "Recordatorio · {{when}}", "リマインダー · {{when}}", "Напоминание · {{when}}", "提醒 · {{when}}"],
  ["reminderOf", "Reminder of the note: {{name}}", "תזכורת לרישום: {{name}}", "تذكير الملاحظة: {{name}}", "Recordatorio de la nota: {{name}}", "メモのリマインダー：{{name}}", "Напоминание о записи: {{name}}", "記錄的提醒：{{name}}"],
  ["add", "Add note", "הוספת רישום", "إضافة ملاحظة", "Añadir nota", "メモを追加", "Добавить запись", "新增紀錄"],
  ["delete", "Delete note", "מחיקת הרישום", "حذف الملاحظة", "Eliminar nota", "メモを削除", "Удалить запись", "刪除紀錄"],
  ["openSite", "Open website", "פתיחת האתר", "فتح الموقع", "Abrir sitio web", "サイトを開く", "Открыть сайт", "開啟網站"],
  ["placeholder", "Write a note on this card…", "רישום על הכרטיס…", "ملاحظة على هذه البطاقة…", "Escribe una nota en esta tarjeta…", "このカードにメモを書く…", "Запись в карточке…", "在此卡片寫下紀錄…"],
  ["switchView", "Tasks or notes", "משימות או רישומים", "المهام أو الملاحظات", "Tareas o notas", "タスク／メモ切替", "Задачи или записи", "任務或紀錄"],
  ["tasksHead_clients", "Tasks of this client", "משימות הלקוח", "مهام هذا العميل", "Tareas de este cliente", "この顧客のタスク", "Задачи клиента", "此客戶的任務"],
  ["tasksHead_leads", "Tasks of this lead", "משימות הליד", "مهام هذا العميل المحتمل", "Tareas de este cliente potencial", "この見込み客のタスク", "Задачи лида", "此潛在客戶的任務"],
  ["tasksHead_suppliers", "Tasks of this supplier", "משימות הספק", "مهام هذا المورّد", "Tareas de este proveedor", "この仕入先のタスク", "Задачи поставщика", "此供應商的任務"],
  ["docsHead_clients", "Notes on this client", "רישומים על הלקוח", "ملاحظات عن هذا العميل", "Notas de este cliente", "この顧客のメモ", "Записи о клиенте", "此客戶的紀錄"],
  ["docsHead_leads", "Notes on this lead", "רישומים על הליד", "ملاحظات عن هذا العميل المحتمل", "Notas de este cliente potencial", "この見込み客のメモ", "Записи о лиде", "此潛在客戶的紀錄"],
  ["docsHead_suppliers", "Notes on this supplier", "רישומים על הספק", "ملاحظات عن هذا المورّد", "Notas de este proveedor", "この仕入先のメモ", "Записи о поставщике", "此供應商的紀錄"],
]);
