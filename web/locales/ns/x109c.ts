// Opening the archive.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['openArchive', 'Open the archive', 'פתיחת הארכיון', 'فتح الأرشيف', 'Abrir el archivo', 'アーカイブを開く', 'Открыть архив', '開啟封存'],
  ['archiveInfo', 'Archived items are hidden everywhere until you restore them.', 'פריטים בארכיון מוסתרים בכל מקום עד לשחזורם.', 'العناصر المؤرشفة مخفية في كل مكان حتى تستعيدها.', 'Los elementos archivados se ocultan en todas partes hasta que los restauras.', 'アーカイブした項目は元に戻すまでどこにも表示されません。', 'Элементы в архиве скрыты везде, пока вы их не восстановите.', '封存的項目在還原前會在各處隱藏。'],
  ['archiveRow', 'Archive', 'העברה לארכיון', 'أرشفة', 'Archivar', 'アーカイブ', 'В архив', '封存'],
  ['archived', 'Moved to the archive', 'הועבר לארכיון', 'نُقل إلى الأرشيف', 'Movido al archivo', 'アーカイブに移動しました', 'Перемещено в архив', '已移到封存區'],
  ['pickType', 'Kind', 'סוג', 'النوع', 'Tipo', '種類', 'Вид', '種類'],
  ['typeAll', 'All kinds', 'כל הסוגים', 'كل الأنواع', 'Todos los tipos', 'すべての種類', 'Все виды', '所有種類'],
  ['restore', 'Restore', 'שחזור', 'استعادة', 'Restaurar', '元に戻す', 'Восстановить', '還原'],
  ['toTrash', 'Move to the trash', 'העברה לסל המחזור', 'نقل إلى سلة المحذوفات', 'Mover a la papelera', 'ゴミ箱へ移動', 'В корзину', '移到垃圾桶'],
]);
