// Texts of the calendar's small day bubble of the narrow layout (dayBubble).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['label', 'At a glance: {{date}}', 'במבט מהיר: {{date}}', 'نظرة سريعة: {{date}}', 'De un vistazo: {{date}}', 'ひと目で：{{date}}', 'Коротко: {{date}}', '一覽：{{date}}'],
  ['add', 'Add to this day', 'הוספה ליום הזה', 'إضافة إلى هذا اليوم', 'Añadir a este día', 'この日に追加', 'Добавить в этот день', '新增到這一天'],
]);
