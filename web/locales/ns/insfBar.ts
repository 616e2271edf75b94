// The bookkeeping button of the Instant Files header.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['recentAcct', 'Recent bookkeeping documents', 'מסמכי הנהלת חשבונות אחרונים', 'مستندات المحاسبة الأخيرة', 'Documentos contables recientes', '最近の会計書類', 'Недавние документы учёта', '最近的記帳文件'],
  ['recentInfo', 'Documents added to bookkeeping in the last 30 days. A check mark means the document is identified.', 'מסמכים שנוספו להנהלת החשבונות ב־30 הימים האחרונים. סימן וי מציין שהמסמך זוהה.', 'المستندات المضافة إلى المحاسبة في آخر 30 يومًا. علامة الصح تعني أن المستند تم تحديده.', 'Documentos añadidos a la contabilidad en los últimos 30 días. Una marca indica que el documento está identificado.', '過去30日間に会計に追加された書類です。チェックマークは識別済みの書類です。', 'Документы, добавленные в учёт за последние 30 дней. Галочка означает, что документ опознан.', '過去 30 天加入記帳的文件。打勾表示文件已辨識。'],
  ['recentEmpty', 'No documents were added to bookkeeping in the last 30 days.', 'לא נוספו מסמכים להנהלת החשבונות ב־30 הימים האחרונים.', 'لم تُضف مستندات إلى المحاسبة في آخر 30 يومًا.', 'No se añadieron documentos a la contabilidad en los últimos 30 días.', '過去30日間に会計に追加された書類はありません。', 'За последние 30 дней в учёт не добавлено документов.', '過去 30 天沒有加入記帳的文件。'],
]);
