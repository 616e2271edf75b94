import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["newListTitle", "New list", "רשימה חדשה", "قائمة جديدة", "Nueva lista", "新しいリスト", "Новый список", "新清單"],
  ['greetingNoName', 'Hello', 'שלום', 'مرحبًا', 'Hola', 'こんにちは', 'Здравствуйте', '你好'],
  ['info', 'Home shows your quick places, your favourites and your important tasks.', 'בבית מופיעים המקומות המהירים, המועדפים והמשימות החשובות.', 'تعرض الصفحة الرئيسية أماكنك السريعة ومفضلتك ومهامك المهمة.', 'El inicio muestra tus accesos rápidos, tus favoritos y tus tareas importantes.', 'ホームにはクイック操作、お気に入り、重要なタスクが表示されます。', 'На главной — быстрые места, избранное и важные задачи.', '首頁顯示快捷位置、最愛與重要任務。'],
  ['newList', 'New list', 'רשימה חדשה', 'قائمة جديدة', 'Nueva lista', '新しいリスト', 'Новый список', '新清單'],
]);
