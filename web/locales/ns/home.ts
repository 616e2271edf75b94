import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["newListTitle", "New list", "רשימה חדשה", "قائمة جديدة", "Nueva lista", "新しいリスト", "Новый список", "新清單"],
]);
