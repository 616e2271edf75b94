// Texts of the organizer's places (ready).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Ready-made', 'מוכנים מראש', 'جاهز', 'Prediseñados', '既製のもの', 'Готовые', '現成項目'],
  ['info', 'Add ready-made lists, folders and cores with one press.', 'הוספת רשימות, תיקיות וליבות מוכנות בלחיצה אחת.', 'أضف قوائم ومجلدات ونوى جاهزة بضغطة واحدة.', 'Añade listas, carpetas y núcleos prediseñados con un toque.', '既製のリスト、フォルダー、コアをワンタップで追加できます。', 'Добавляйте готовые списки, папки и ядра одним нажатием.', '一鍵新增現成的清單、資料夾與核心。'],
  ['kits', 'Ready-made folders', 'תיקיות מוכנות', 'مجلدات جاهزة', 'Carpetas prediseñadas', '既製のフォルダー', 'Готовые папки', '現成資料夾'],
  ['lists', 'Ready-made lists', 'רשימות מוכנות', 'قوائم جاهزة', 'Listas prediseñadas', '既製のリスト', 'Готовые списки', '現成清單'],
]);
