// Texts of a ready-made item let go on the menu tree (x145b).
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    ['dropNameTitle', 'Name it before adding', 'מתן שם לפני ההוספה', 'سمِّه قبل الإضافة', 'Ponle nombre antes de añadir', '追加する前に名前を付ける', 'Назовите перед добавлением', '新增前先命名'],
  ],
  { ar: [['dropNameTitle', 'سمّيه قبل الإضافة']] },
);
