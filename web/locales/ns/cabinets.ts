import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["new", "New drawer", "מגירה חדשה", "درج جديد", "Nuevo cajón", "新しい引き出し", "Новый ящик", "新抽屜"],
]);
