// Texts that describe repetition rules.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['everyDay', 'Every day', 'כל יום', 'كل يوم', 'Cada día', '毎日', 'Каждый день', '每天'],
  ['everyNDays', 'Every {{n}} days', 'כל {{n}} ימים', 'كل {{n}} أيام', 'Cada {{n}} días', '{{n}}日ごと', 'Каждые {{n}} дн.', '每 {{n}} 天'],
  ['everyWeek', 'Every week', 'כל שבוע', 'كل أسبوع', 'Cada semana', '毎週', 'Каждую неделю', '每週'],
  ['everyNWeeks', 'Every {{n}} weeks', 'כל {{n}} שבועות', 'كل {{n}} أسابيع', 'Cada {{n}} semanas', '{{n}}週間ごと', 'Каждые {{n}} нед.', '每 {{n}} 週'],
  ['everyMonth', 'Every month', 'כל חודש', 'كل شهر', 'Cada mes', '毎月', 'Каждый месяц', '每月'],
  ['everyNMonths', 'Every {{n}} months', 'כל {{n}} חודשים', 'كل {{n}} أشهر', 'Cada {{n}} meses', '{{n}}か月ごと', 'Каждые {{n}} мес.', '每 {{n}} 個月'],
  ['onDay', 'on day {{date}}', 'ביום {{date}}', 'في اليوم {{date}}', 'el día {{date}}', '{{date}}日', '{{date}}-го числа', '於 {{date}} 日'],
  ['everyYear', 'Every year', 'כל שנה', 'كل سنة', 'Cada año', '毎年', 'Каждый год', '每年'],
  ['everyNYears', 'Every {{n}} years', 'כל {{n}} שנים', 'كل {{n}} سنوات', 'Cada {{n}} años', '{{n}}年ごと', 'Каждые {{n}} г.', '每 {{n}} 年'],
  ['atTimes', 'at {{times}}', 'בשעה {{times}}', 'الساعة {{times}}', 'a las {{times}}', '{{times}}に', 'в {{times}}', '於 {{times}}'],
  ['progress', '{{n}} of {{max}}', '{{n}} מתוך {{max}}', '{{n}} من {{max}}', '{{n}} de {{max}}', '{{max}}回中{{n}}回目', '{{n}} из {{max}}', '第 {{n}} 次，共 {{max}} 次'],
  ['bodyAgain', 'Not checked off yet: {{when}}', 'עדיין לא סומן: {{when}}', 'لم يتم إنجازها بعد: {{when}}', 'Aún sin marcar: {{when}}', 'まだ完了していません: {{when}}', 'Ещё не отмечено: {{when}}', '尚未勾選完成：{{when}}'],
  ["editAlerts", "Reminder settings", "הגדרות התזכורת", "إعدادات التذكير", "Ajustes del recordatorio", "リマインダー設定", "Настройки напоминания", "提醒設定"],
  ["history", "Repeat history", "היסטוריית החזרות", "سجل التكرار", "Historial de repeticiones", "繰り返しの履歴", "История повторов", "重複紀錄"],
  ["stop", "Stop repeating", "הפסקת החזרה", "إيقاف التكرار", "Dejar de repetir", "繰り返しをやめる", "Больше не повторять", "停止重複"],
]);
