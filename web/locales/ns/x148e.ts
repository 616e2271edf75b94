// Adding a new item from the header.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['addNew', 'Add new', 'הוספת חדש', 'إضافة جديد', 'Añadir nuevo', '新規追加', 'Добавить', '新增'],
  ['fieldInfo', 'Lists that are in no folder.', 'רשימות שאינן באף תיקייה.', 'قوائم ليست في أي مجلد.', 'Listas que no están en ninguna carpeta.', 'どのフォルダーにも入っていないリストです。', 'Списки вне папок.', '不在任何資料夾中的清單。'],
  ['fieldEmpty', 'Every list is in a folder.', 'כל הרשימות נמצאות בתיקיות.', 'كل القوائم في مجلدات.', 'Todas las listas están en carpetas.', 'すべてのリストがフォルダーに入っています。', 'Все списки лежат в папках.', '所有清單都在資料夾中。'],
  ['newCabinet', 'New drawer', 'מגירה חדשה', 'درج جديد', 'Nuevo cajón', '新しい引き出し', 'Новый ящик', '新抽屜'],
  ['newGroup', 'New folder', 'תיקייה חדשה', 'مجلد جديد', 'Nueva carpeta', '新しいフォルダー', 'Новая папка', '新資料夾'],
  ['newList', 'New list', 'רשימה חדשה', 'قائمة جديدة', 'Nueva lista', '新しいリスト', 'Новый список', '新清單'],
  ['newTask', 'New task', 'משימה חדשה', 'مهمة جديدة', 'Nueva tarea', '新しいタスク', 'Новая задача', '新任務'],
]);
