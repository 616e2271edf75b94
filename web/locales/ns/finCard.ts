// The finance card screen: its periods and sections.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['period', 'Period', 'תקופה', 'الفترة', 'Periodo', '期間', 'Период', '期間'],
  ['wholeYear', 'All of {{year}}', 'כל שנת {{year}}', 'كامل عام {{year}}', 'Todo {{year}}', '{{year}}年全体', 'Весь {{year}} год', '{{year}} 全年'],
  ['byMonth', 'By month', 'לפי חודש', 'حسب الشهر', 'Por mes', '月別', 'По месяцам', '按月'],
  ['none', 'Nothing recorded in this period.', 'לא נרשם דבר בתקופה זו.', 'لم يُسجَّل شيء في هذه الفترة.', 'No hay nada registrado en este periodo.', 'この期間の記録はありません。', 'За этот период ничего не записано.', '此期間沒有任何紀錄。'],
  ['byCategory', 'By category', 'לפי קטגוריה', 'حسب الفئة', 'Por categoría', 'カテゴリー別', 'По категориям', '按類別'],
]);
