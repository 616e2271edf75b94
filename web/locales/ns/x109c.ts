// Opening the archive.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['openArchive', 'Open the archive', 'פתיחת הארכיון', 'فتح الأرشيف', 'Abrir el archivo', 'アーカイブを開く', 'Открыть архив', '開啟封存'],
  ["archived", "Moved to the archive", "הועבר לארכיון", "نُقل إلى الأرشيف", "Movido al archivo", "アーカイブに移しました", "Перемещено в архив", "已移至封存"],
  ["toArchive", "Archive (reminders stop)", "העברה לארכיון (התזכורות ייפסקו)", "أرشفة (تتوقف التذكيرات)", "Archivar (se detienen los recordatorios)", "アーカイブ（リマインダー停止）", "В архив (напоминания прекратятся)", "封存（停止提醒）"],
  ["ruleArchived", "Archived; its upcoming reminders will not come.", "הועבר לארכיון; התזכורות הבאות לא יגיעו.", "أُرشف؛ لن تصل تذكيراته القادمة.", "Archivado; sus próximos recordatorios no llegarán.", "アーカイブしました。今後のリマインダーは届きません。", "В архиве; следующих напоминаний не будет.", "已封存，之後的提醒不會再出現。"],
]);
