// Adding a new item from the header.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['addNew', 'Add new', 'הוספת חדש', 'إضافة جديد', 'Añadir nuevo', '新規追加', 'Добавить', '新增'],
]);
