import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["title", "Title", "כותרת", "العنوان", "Título", "タイトル", "Заголовок", "標題"],
  ["titlePh", "Title (optional)", "כותרת (לא חובה)", "العنوان (اختياري)", "Título (opcional)", "タイトル（任意）", "Заголовок (необязательно)", "標題（選填）"],
]);
