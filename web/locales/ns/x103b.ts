import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["lastUsed", "Last opened {{date}}", "נפתחה לאחרונה ב־{{date}}", "آخر فتح في {{date}}", "Abierta por última vez el {{date}}", "前回開いた日: {{date}}", "Последний раз открыт {{date}}", "上次開啟：{{date}}"],
]);
