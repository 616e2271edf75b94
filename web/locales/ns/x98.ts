import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['gotIt', 'Got it', 'הבנתי', 'فهمت', 'Entendido', 'わかりました', 'Понятно', '知道了'],
  ['recurInTitle', 'The list’s reminder settings', 'הגדרות התזכורת של הרשימה', 'إعدادات تذكير القائمة', 'Los ajustes de recordatorio de la lista', 'リストのリマインダー設定', 'Настройки напоминаний списка', '清單的提醒設定'],
  [
    'recurInBody',
    'The task now has the recurring reminder list’s reminder settings.',
    'למשימה יש עכשיו את הגדרות התזכורת של רשימת התזכורות החוזרות.',
    'أصبحت للمهمة الآن إعدادات تذكير قائمة التذكيرات المتكررة.',
    'La tarea tiene ahora los ajustes de recordatorio de la lista de recordatorios periódicos.',
    'このタスクには、繰り返しリマインダーリストのリマインダー設定が適用されました。',
    'Теперь у задачи настройки напоминаний списка повторяющихся напоминаний.',
    '此任務現在套用週期提醒清單的提醒設定。',
  ],
]);
