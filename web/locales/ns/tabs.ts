import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['settings', 'Settings', 'הגדרות', 'الإعدادات', 'Ajustes', '設定', 'Настройки', '設定'],
  ['home', 'Home', 'בית', 'الرئيسية', 'Inicio', 'ホーム', 'Главная', '首頁'],
  ['cabinets', 'Drawers', 'מגירות', 'الأدراج', 'Cajones', '引き出し', 'Ящики', '抽屜'],
  ['groups', 'Folders', 'תיקיות', 'المجلدات', 'Carpetas', 'フォルダー', 'Папки', '資料夾'],
  ['categories', 'Lists', 'רשימות', 'القوائم', 'Listas', 'リスト', 'Списки', '清單'],
  ['tasks', 'Tasks', 'משימות', 'المهام', 'Tareas', 'タスク', 'Задачи', '任務'],
]);
