import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['partFailed', 'Part of the program could not be loaded', 'לא ניתן היה לטעון חלק מהתוכנה', 'تعذّر تحميل جزء من البرنامج', 'No se pudo cargar una parte del programa', 'プログラムの一部を読み込めませんでした', 'Не удалось загрузить часть программы', '無法載入程式的一部分'],
]);
