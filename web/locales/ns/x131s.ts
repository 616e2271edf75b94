// Sharing a single calendar entry (shown to the user as a reminder).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['messageEvent', '{{name}} shares the reminder “{{title}}” with you in Tallora: {{url}}', '{{name}} משתף/ת איתך את התזכורת „{{title}}” בטלורה: {{url}}', 'يشارك {{name}} معك التذكير «{{title}}» في Tallora: {{url}}', '{{name}} comparte contigo el recordatorio «{{title}}» en Tallora: {{url}}', '{{name}} さんが Tallora のリマインダー「{{title}}」を共有しています：{{url}}', '{{name}} делится с вами напоминанием «{{title}}» в Tallora: {{url}}', '{{name}} 在 Tallora 與你共用提醒「{{title}}」：{{url}}'],
  ['inviteEvent', 'Reminder “{{title}}” · {{role}}', 'התזכורת „{{title}}” · {{role}}', 'التذكير «{{title}}» · {{role}}', 'Recordatorio «{{title}}» · {{role}}', 'リマインダー「{{title}}」・{{role}}', 'Напоминание «{{title}}» · {{role}}', '提醒「{{title}}」 · {{role}}'],
  ['sharedEvents', 'Shared reminders', 'תזכורות משותפות', 'تذكيرات مشتركة', 'Recordatorios compartidos', '共有中のリマインダー', 'Общие напоминания', '共用提醒'],
]);
