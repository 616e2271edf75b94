// Opening the archive.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['openArchive', 'Open the archive', 'פתיחת הארכיון', 'فتح الأرشيف', 'Abrir el archivo', 'アーカイブを開く', 'Открыть архив', '開啟封存'],
  ["archived", "Moved to the archive", "הועבר לארכיון", "نُقل إلى الأرشيف", "Movido al archivo", "アーカイブに移しました", "Перемещено в архив", "已移至封存"],
  ["toArchive", "Archive (reminders stop)", "העברה לארכיון (התזכורות ייפסקו)", "أرشفة (تتوقف التذكيرات)", "Archivar (se detienen los recordatorios)", "アーカイブ（リマインダー停止）", "В архив (напоминания прекратятся)", "封存（停止提醒）"],
  ["ruleArchived", "Archived; its upcoming reminders will not come.", "הועבר לארכיון; התזכורות הבאות לא יגיעו.", "أُرشف؛ لن تصل تذكيراته القادمة.", "Archivado; sus próximos recordatorios no llegarán.", "アーカイブしました。今後のリマインダーは届きません。", "В архиве; следующих напоминаний не будет.", "已封存，之後的提醒不會再出現。"],
  ['archiveInfo', 'Archived items are hidden everywhere until you restore them.', 'פריטים בארכיון מוסתרים בכל מקום עד לשחזורם.', 'العناصر المؤرشفة مخفية في كل مكان حتى تستعيدها.', 'Los elementos archivados se ocultan en todas partes hasta que los restauras.', 'アーカイブした項目は元に戻すまでどこにも表示されません。', 'Элементы в архиве скрыты везде, пока вы их не восстановите.', '封存的項目在還原前會在各處隱藏。'],
  ['archiveRow', 'Archive', 'העברה לארכיון', 'أرشفة', 'Archivar', 'アーカイブ', 'В архив', '封存'],
  ['pickType', 'Kind', 'סוג', 'النوع', 'Tipo', '種類', 'Вид', '種類'],
  ['typeAll', 'All kinds', 'כל הסוגים', 'كل الأنواع', 'Todos los tipos', 'すべての種類', 'Все виды', '所有種類'],
  ['restore', 'Restore', 'שחזור', 'استعادة', 'Restaurar', '元に戻す', 'Восстановить', '還原'],
  ['toTrash', 'Move to the trash', 'העברה לסל המחזור', 'نقل إلى سلة المحذوفات', 'Mover a la papelera', 'ゴミ箱へ移動', 'В корзину', '移到垃圾桶'],
]);
