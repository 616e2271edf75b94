// Kinds of archived items, as rows name them.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Archive', 'ארכיון', 'الأرشيف', 'Archivo', 'アーカイブ', 'Архив', '封存'],
  ['empty', 'The archive is empty.', 'הארכיון ריק.', 'الأرشيف فارغ.', 'El archivo está vacío.', 'アーカイブは空です。', 'Архив пуст.', '封存區是空的。'],
  ['none', 'Nothing matches.', 'אין התאמות.', 'لا توجد نتائج مطابقة.', 'No hay coincidencias.', '一致するものはありません。', 'Ничего не найдено.', '沒有符合的項目。'],
  ['search', 'Search the archive', 'חיפוש בארכיון', 'البحث في الأرشيف', 'Buscar en el archivo', 'アーカイブを検索', 'Поиск в архиве', '搜尋封存區'],
  ['archivedOn', 'archived {{date}}', 'הועבר לארכיון {{date}}', 'أُرشف في {{date}}', 'archivado el {{date}}', '{{date}}にアーカイブ', 'в архиве с {{date}}', '封存於 {{date}}'],
  ['kindTask', 'Task', 'משימה', 'مهمة', 'Tarea', 'タスク', 'Задача', '任務'],
  ['kindList', 'List', 'רשימה', 'قائمة', 'Lista', 'リスト', 'Список', '清單'],
  ['kindGroup', 'Folder', 'תיקייה', 'مجلد', 'Carpeta', 'フォルダー', 'Папка', '資料夾'],
  ['kindCard', 'Card', 'כרטיס', 'بطاقة', 'Ficha', 'カード', 'Карточка', '卡片'],
  ['kindFcard', 'Accounting card', 'כרטיס הנהלת חשבונות', 'بطاقة محاسبة', 'Ficha contable', '会計カード', 'Бухгалтерская карточка', '帳務卡片'],
  ['tabTasks', 'Tasks', 'משימות', 'المهام', 'Tareas', 'タスク', 'Задачи', '任務'],
  ['tabLists', 'Lists', 'רשימות', 'القوائم', 'Listas', 'リスト', 'Списки', '清單'],
  ['tabGroups', 'Folders', 'תיקיות', 'المجلدات', 'Carpetas', 'フォルダー', 'Папки', '資料夾'],
  ['tabCabinets', 'Drawers and cores', 'מגירות וליבות', 'الأدراج والنوى', 'Cajones y núcleos', '引き出しとコア', 'Ящики и ядра', '抽屜與核心'],
  ['restored', 'Restored', 'שוחזר', 'تمت الاستعادة', 'Restaurado', '元に戻しました', 'Восстановлено', '已還原'],
  ['deleteTitle', 'Move to the trash?', 'להעביר לסל המחזור?', 'نقل إلى سلة المحذوفات؟', '¿Mover a la papelera?', 'ゴミ箱に移動しますか?', 'Переместить в корзину?', '要移到垃圾桶嗎？'],
  ['deleteBody', 'It stays in the trash for 30 days.', 'זה יישאר בסל המחזור 30 יום.', 'سيبقى في سلة المحذوفات 30 يومًا.', 'Se queda en la papelera 30 días.', 'ゴミ箱に30日間保管されます。', 'Это останется в корзине на 30 дней.', '會在垃圾桶保留 30 天。'],
  ['goneGroupTitle', 'Its folder is gone', 'התיקייה שלה כבר לא קיימת', 'مجلدها لم يعد موجودًا', 'Su carpeta ya no existe', 'フォルダーがありません', 'Её папки больше нет', '它的資料夾已不存在'],
  ['goneGroupBody', 'Choose a folder to restore it into.', 'יש לבחור תיקייה לשחזור.', 'اختر مجلدًا لاستعادتها إليه.', 'Elige una carpeta donde restaurarla.', '戻す先のフォルダーを選んでください。', 'Выберите папку для восстановления.', '請選擇要還原到的資料夾。'],
  ['goneListTitle', 'Its list is gone', 'הרשימה שלו כבר לא קיימת', 'قائمته لم تعد موجودة', 'Su lista ya no existe', 'リストがありません', 'Его списка больше нет', '它的清單已不存在'],
  ['goneListBody', 'Choose a list to restore it into.', 'יש לבחור רשימה לשחזור.', 'اختر قائمة لاستعادته إليها.', 'Elige una lista donde restaurarlo.', '戻す先のリストを選んでください。', 'Выберите список для восстановления.', '請選擇要還原到的清單。'],
  ['assignGroup', 'Choose a folder', 'בחירת תיקייה', 'اختيار مجلد', 'Elegir carpeta', 'フォルダーを選ぶ', 'Выбрать папку', '選擇資料夾'],
  ['assignList', 'Choose a list', 'בחירת רשימה', 'اختيار قائمة', 'Elegir lista', 'リストを選ぶ', 'Выбрать список', '選擇清單'],
  ['pickGroup', 'Restore into which folder?', 'לשחזר לאיזו תיקייה?', 'الاستعادة إلى أي مجلد؟', '¿En qué carpeta restaurar?', 'どのフォルダーに戻しますか?', 'В какую папку восстановить?', '要還原到哪個資料夾？'],
  ['pickList', 'Restore into which list?', 'לשחזר לאיזו רשימה?', 'الاستعادة إلى أي قائمة؟', '¿En qué lista restaurar?', 'どのリストに戻しますか?', 'В какой список восстановить?', '要還原到哪個清單？'],
  ['kindCore', 'Core', 'ליבה', 'نواة', 'Núcleo', 'コア', 'Ядро', '核心'],
  ['kindCabinet', 'Drawer', 'מגירה', 'درج', 'Cajón', '引き出し', 'Ящик', '抽屜'],
]);
