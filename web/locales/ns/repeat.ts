// Texts that describe repetition rules.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['everyDay', 'Every day', 'כל יום', 'كل يوم', 'Cada día', '毎日', 'Каждый день', '每天'],
  ['everyNDays', { one: 'Every day', other: 'Every {{n}} days' }, { one: 'כל יום', two: 'כל יומיים', other: 'כל {{n}} ימים' }, { one: 'كل يوم', two: 'كل يومين', few: 'كل {{n}} أيام', many: 'كل {{n}} يومًا', other: 'كل {{n}} يوم' }, { one: 'Cada día', other: 'Cada {{n}} días' }, { other: '{{n}}日ごと' }, { one: 'Каждый {{n}} день', few: 'Каждые {{n}} дня', many: 'Каждые {{n}} дней', other: 'Каждые {{n}} дней' }, { other: '每 {{n}} 天' }],
  ['everyWeek', 'Every week', 'כל שבוע', 'كل أسبوع', 'Cada semana', '毎週', 'Каждую неделю', '每週'],
  ['everyNWeeks', { one: 'Every week', other: 'Every {{n}} weeks' }, { one: 'כל שבוע', two: 'כל שבועיים', other: 'כל {{n}} שבועות' }, { one: 'كل أسبوع', two: 'كل أسبوعين', few: 'كل {{n}} أسابيع', many: 'كل {{n}} أسبوعًا', other: 'كل {{n}} أسبوع' }, { one: 'Cada semana', other: 'Cada {{n}} semanas' }, { other: '{{n}}週間ごと' }, { one: 'Каждую {{n}} неделю', few: 'Каждые {{n}} недели', many: 'Каждые {{n}} недель', other: 'Каждые {{n}} недель' }, { other: '每 {{n}} 週' }],
  ['everyMonth', 'Every month', 'כל חודש', 'كل شهر', 'Cada mes', '毎月', 'Каждый месяц', '每月'],
  ['everyNMonths', { one: 'Every month', other: 'Every {{n}} months' }, { one: 'כל חודש', two: 'כל חודשיים', other: 'כל {{n}} חודשים' }, { one: 'كل شهر', two: 'كل شهرين', few: 'كل {{n}} أشهر', many: 'كل {{n}} شهرًا', other: 'كل {{n}} شهر' }, { one: 'Cada mes', other: 'Cada {{n}} meses' }, { other: '{{n}}か月ごと' }, { one: 'Каждый {{n}} месяц', few: 'Каждые {{n}} месяца', many: 'Каждые {{n}} месяцев', other: 'Каждые {{n}} месяцев' }, { other: '每 {{n}} 個月' }],
  ['onDay', 'on day {{date}}', 'ביום {{date}}', 'في اليوم {{date}}', 'el día {{date}}', '{{date}}日', '{{date}}-го числа', '的 {{date}} 日'],
  ['everyYear', 'Every year', 'כל שנה', 'كل سنة', 'Cada año', '毎年', 'Каждый год', '每年'],
  ['everyNYears', { one: 'Every year', other: 'Every {{n}} years' }, { one: 'כל שנה', two: 'כל שנתיים', other: 'כל {{n}} שנים' }, { one: 'كل سنة', two: 'كل سنتين', few: 'كل {{n}} سنوات', many: 'كل {{n}} سنةً', other: 'كل {{n}} سنة' }, { one: 'Cada año', other: 'Cada {{n}} años' }, { other: '{{n}}年ごと' }, { one: 'Каждый {{n}} год', few: 'Каждые {{n}} года', many: 'Каждые {{n}} лет', other: 'Каждые {{n}} лет' }, { other: '每 {{n}} 年' }],
  ['atTimes', 'at {{times}}', 'בשעה {{times}}', 'الساعة {{times}}', 'a las {{times}}', '{{times}}に', 'в {{times}}', '{{times}}'],
  ['progress', '{{n}} of {{max}}', '{{n}} מתוך {{max}}', '{{n}} من {{max}}', '{{n}} de {{max}}', '{{max}}回中{{n}}回目', '{{n}} из {{max}}', '第 {{n}} 次，共 {{max}} 次'],
  ['bodyAgain', 'Not checked off yet: {{when}}', 'עדיין לא סומן: {{when}}', 'لم يتم إنجازها بعد: {{when}}', 'Aún sin marcar: {{when}}', 'まだ完了していません：{{when}}', 'Ещё не отмечено: {{when}}', '尚未勾選完成：{{when}}'],
  ["editAlerts", "Reminder settings", "הגדרות התזכורת", "إعدادات التذكير", "Ajustes del recordatorio", "リマインダー設定", "Настройки напоминания", "提醒設定"],
  ["history", "Repeat history", "היסטוריית החזרות", "سجل التكرار", "Historial de repeticiones", "繰り返しの履歴", "История повторов", "重複紀錄"],
  ["stop", "Stop repeating", "הפסקת החזרה", "إيقاف التكرار", "Dejar de repetir", "繰り返しをやめる", "Больше не повторять", "停止重複"],
]);
