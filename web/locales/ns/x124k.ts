// Paging arrows.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["prev", "Previous", "הקודם", "السابق", "Anterior", "前へ", "Назад", "上一個"],
  ["next", "Next", "הבא", "التالي", "Siguiente", "次へ", "Далее", "下一個"],
]);
