// The calculator's own texts: the error shown for an invalid operation, the
// copy confirmation and the angle units.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Calculator', 'מחשבון', 'الآلة الحاسبة', 'Calculadora', '電卓', 'Калькулятор', '計算機'],
  ['error', 'Error', 'שגיאה', 'خطأ', 'Error', 'エラー', 'Ошибка', '錯誤'],
  ['copied', 'Copied', 'הועתק', 'تم النسخ', 'Copiado', 'コピーしました', 'Скопировано', '已複製'],
  ['degrees', 'Degrees', 'מעלות', 'درجات', 'Grados', '度', 'Градусы', '角度'],
  ['radians', 'Radians', 'רדיאנים', 'راديان', 'Radianes', 'ラジアン', 'Радианы', '弧度'],
]);
