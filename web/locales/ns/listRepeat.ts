// The panel of a recurring reminder list.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Recurring reminder list', 'רשימת תזכורות חוזרת', 'قائمة تذكيرات متكررة', 'Lista de recordatorios periódicos', '繰り返しリマインダーリスト', 'Список повторяющихся напоминаний', '重複提醒清單'],
  ['once', 'Only once', 'פעם אחת בלבד', 'مرة واحدة فقط', 'Solo una vez', '一度だけ', 'Только один раз', '僅一次'],
  ['reopens', 'Done ✓ – reopens {{when}}', 'בוצע ✓ – תיפתח שוב {{when}}', 'تم ✓ – تُفتح مجددًا {{when}}', 'Hecho ✓ – se reabre {{when}}', '完了 ✓（{{when}}に再開）', 'Готово ✓ — снова откроется {{when}}', '完成 ✓（{{when}} 重新開啟）'],
  ['edit', 'Edit repeat', 'עריכת החזרה', 'تعديل التكرار', 'Editar repetición', '繰り返しを編集', 'Изменить повтор', '編輯重複'],
  ['stop', 'Stop repeating', 'הפסקת החזרה', 'إيقاف التكرار', 'Dejar de repetir', '繰り返しを停止', 'Остановить повтор', '停止重複'],
  ['stopTitle', 'Stop repeating this list?', 'להפסיק את החזרתיות של הרשימה?', 'إيقاف تكرار هذه القائمة؟', '¿Dejar de repetir esta lista?', 'このリストの繰り返しを停止しますか？', 'Остановить повтор этого списка?', '要停止重複此清單嗎？'],
  [
    'stopBody',
    'The list and its tasks stay. Only the list’s repeat and reminder are removed.',
    'הרשימה והמשימות שבה נשארות. רק החזרה והתזכורת של הרשימה יוסרו.',
    'تبقى القائمة ومهامها. يُزال تكرار القائمة وتذكيرها فقط.',
    'La lista y sus tareas se conservan. Solo se quitan la repetición y el recordatorio de la lista.',
    'リストとタスクは残ります。リストの繰り返しとリマインダーだけが削除されます。',
    'Список и его задачи останутся. Удаляются только повтор и напоминание списка.',
    '清單和其中的任務會保留，只會移除清單的重複和提醒。',
  ],
  ['finished', 'I finished the whole list', 'סיימתי את כל הרשימה', 'أنهيت القائمة كلها', 'Terminé toda la lista', 'リストをすべて終えました', 'Я выполнил весь список', '我完成了整份清單'],
], {
  ru: [['finished', 'Я выполнила весь список']],
});
