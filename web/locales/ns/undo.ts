// Undo and redo in the header.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['label', 'Undo', 'ביטול פעולה', 'تراجع', 'Deshacer', '元に戻す', 'Отменить', '復原'],
  ['redo', 'Redo', 'ביצוע חוזר', 'إعادة', 'Rehacer', 'やり直す', 'Повторить', '重做'],
  ["edit", "Undo typing", "ביטול ההקלדה", "تراجع عن الكتابة", "Deshacer escritura", "入力を元に戻す", "Отменить ввод", "復原輸入"],
]);
