import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['dupTitle', 'Name already exists', 'השם כבר קיים', 'الاسم موجود بالفعل', 'El nombre ya existe', 'この名前はすでにあります', 'Такое имя уже есть', '名稱已存在'],
  [
    'dupBody',
    'This name already exists. We recommend giving different items different names',
    'השם הזה כבר קיים. מומלץ לתת שמות שונים לפריטים שונים',
    'هذا الاسم موجود بالفعل. ننصح بإعطاء العناصر المختلفة أسماء مختلفة',
    'Este nombre ya existe. Te recomendamos dar nombres distintos a elementos distintos',
    'この名前はすでに使われています。項目ごとに別の名前を付けることをおすすめします',
    'Такое имя уже существует. Советуем давать разным элементам разные имена',
    '此名稱已存在。建議為不同項目取不同的名稱',
  ],
]);
