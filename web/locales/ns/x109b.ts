// The "later" answer of a reminder: how long until it reminds again.
import { fromRows } from '../types';

export default fromRows([
  ["laterRow", "Remind again after", "תזכורת חוזרת אחרי", "التذكير مرة أخرى بعد", "Volver a recordar después de", "再通知までの時間", "Повторить напоминание через", "再次提醒間隔"],
  // key, en, he, ar, es, ja, ru, zh
  ['minutes', { one: '1 minute', other: '{{count}} minutes' }, { one: 'דקה אחת', other: '{{count}} דקות' }, { one: 'دقيقة واحدة', other: '{{count}} دقيقة' }, { one: '1 minuto', other: '{{count}} minutos' }, { other: '{{count}}分' }, { one: '{{count}} мин.', other: '{{count}} мин.' }, { other: '{{count}} 分鐘' }],
  ['hours', { one: '1 hour', other: '{{count}} hours' }, { one: 'שעה אחת', other: '{{count}} שעות' }, { one: 'ساعة واحدة', other: '{{count}} ساعات' }, { one: '1 hora', other: '{{count}} horas' }, { other: '{{count}}時間' }, { one: '{{count}} ч', other: '{{count}} ч' }, { other: '{{count}} 小時' }],
  ['hm', '{{h}}:{{m}} hours', '{{h}}:{{m}} שעות', '{{h}}:{{m}} ساعة', '{{h}}:{{m}} horas', '{{h}}時間{{m}}分', '{{h}}:{{m}} ч', '{{h}}:{{m}} 小時'],
  ['laterToast', 'Another reminder in {{x}}', 'תזכורת נוספת בעוד {{x}}', 'تذكير آخر بعد {{x}}', 'Otro recordatorio en {{x}}', '{{x}}後にもう一度お知らせします', 'Следующее напоминание через {{x}}', '{{x}}後再次提醒'],
]);
