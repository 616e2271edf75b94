// Task texts shown in the app language.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['showOriginal', 'Show original', 'הצגת המקור', 'عرض النص الأصلي', 'Ver original', '原文を表示', 'Показать оригинал', '顯示原文'],
  ['showTranslation', 'Show translation', 'הצגת התרגום', 'عرض الترجمة', 'Ver traducción', '翻訳を表示', 'Показать перевод', '顯示翻譯'],
]);
