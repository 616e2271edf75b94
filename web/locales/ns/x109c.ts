// Opening the archive.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['openArchive', 'Open the archive', 'פתיחת הארכיון', 'فتح الأرشيف', 'Abrir el archivo', 'アーカイブを開く', 'Открыть архив', '開啟封存'],
]);
