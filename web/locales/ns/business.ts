// Limits of lists made from the ready-made suggestions.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  [
    'inUseCount',
    { one: "1 in use", other: "{{count}} in use" },
    { one: "אחד בשימוש", other: "{{count}} בשימוש" },
    { one: "واحد قيد الاستخدام", other: "{{count}} قيد الاستخدام" },
    { one: "1 en uso", other: "{{count}} en uso" },
    { other: "{{count}}件使用中" },
    { one: "используется: {{count}}", other: "используется: {{count}}" },
    { other: "使用中 {{count}} 個" },
  ],
  ['title', 'name', 'שם', 'الاسم', 'nombre', '名前', 'название', '名稱'],
  ['maxTitle', 'Limit reached', 'הגעת למגבלה', 'تم بلوغ الحد', 'Límite alcanzado', '上限に達しました', 'Достигнут предел', '已達上限'],
  ['maxList', 'You can make up to {{max}} lists of this kind.', 'אפשר ליצור עד {{max}} רשימות מסוג זה.', 'يمكنك إنشاء ما يصل إلى {{max}} قائمة من هذا النوع.', 'Puedes crear hasta {{max}} listas de este tipo.', 'この種類のリストは{{max}}件まで作れます。', 'Можно создать до {{max}} списков такого типа.', '此類清單最多可建立 {{max}} 個。'],
  ['maxGroup', 'You can make up to {{max}} folders of this kind.', 'אפשר ליצור עד {{max}} תיקיות מסוג זה.', 'يمكنك إنشاء ما يصل إلى {{max}} مجلد من هذا النوع.', 'Puedes crear hasta {{max}} carpetas de este tipo.', 'この種類のフォルダーは{{max}}件まで作れます。', 'Можно создать до {{max}} папок такого типа.', '此類資料夾最多可建立 {{max}} 個。'],
]);
