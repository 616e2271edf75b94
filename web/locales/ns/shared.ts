// Shared items.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Shared', 'משותפים', 'المشترك', 'Compartidos', '共有', 'Общие', '共用'],
  ['count', { one: '{{count}} shared item', other: '{{count}} shared items' }, { one: 'פריט משותף אחד', other: '{{count}} פריטים משותפים' }, { one: 'عنصر مشترك واحد', other: 'عناصر مشتركة: {{count}}' }, { one: '{{count}} elemento compartido', other: '{{count}} elementos compartidos' }, { other: '共有中 {{count}} 件' }, { one: 'Общих элементов: {{count}}', other: 'Общих элементов: {{count}}' }, { other: '{{count}} 個共用項目' }],
  ['none', 'Nothing shared', 'אין פריטים משותפים', 'لا شيء مشترك', 'Nada compartido', '共有なし', 'Нет общих элементов', '沒有共用項目'],
  ['empty', 'Nothing is shared yet', 'עדיין אין פריטים משותפים', 'لا توجد عناصر مشتركة بعد', 'Aún no hay nada compartido', 'まだ何も共有されていません', 'Пока ничего не передано в общий доступ', '尚無共用項目'],
  ['groupsTitle', 'Folders', 'תיקיות', 'المجلدات', 'Carpetas', 'フォルダー', 'Папки', '資料夾'],
  ['listsTitle', 'Lists', 'רשימות', 'القوائم', 'Listas', 'リスト', 'Списки', '清單'],
  ['cabinetsTitle', 'Drawers', 'מגירות', 'الأدراج', 'Cajones', '引き出し', 'Ящики', '抽屜'],
  ['showMore', 'Show more', 'להציג עוד', 'عرض المزيد', 'Mostrar más', 'さらに表示', 'Показать ещё', '顯示更多'],
  ['byMe', 'Shared by me', 'שיתפתי', 'شاركتُه', 'Compartido por mí', '自分が共有', 'Я поделился', '我共用的'],
  ['withMe', 'Shared by {{name}}', 'שותף על ידי {{name}}', 'شاركه {{name}}', 'Compartido por {{name}}', '{{name}} さんが共有', 'Поделился(-ась) {{name}}', '由 {{name}} 共用'],
]);
