// Recommending the app.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["recommendMessage", "I use Tallora to keep my tasks, lists and documents in order. Get it here: {{url}}", "אני משתמש/ת בטלורה כדי לסדר את המשימות, הרשימות והמסמכים שלי. אפשר להוריד כאן: {{url}}", "أستخدم Tallora لتنظيم مهامي وقوائمي ومستنداتي. احصل عليه من هنا: {{url}}", "Uso Tallora para tener en orden mis tareas, listas y documentos. Consíguelo aquí: {{url}}", "Tallora でタスク、リスト、書類を整理しています。ダウンロードはこちら：{{url}}", "Я навожу порядок в задачах, списках и документах с Tallora. Скачать: {{url}}", "我用 Tallora 整理任務、清單和文件。在這裡下載：{{url}}"],
]);
