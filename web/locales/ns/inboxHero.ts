import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["placeholder", "Write anything down…", "לכתוב כל דבר…", "دوّن أي شيء…", "Apunta lo que sea…", "何でも書き留める…", "Запишите что угодно…", "隨手記下…"],
  ["move", "Move to a list", "העברה לרשימה", "نقل إلى قائمة", "Mover a una lista", "リストへ移動", "Перенести в список", "移到清單"],
  ["waiting", { one: "One task waiting to be sorted", other: "{{count}} tasks waiting to be sorted" }, { one: "משימה אחת ממתינה לסידור", other: "{{count}} משימות ממתינות לסידור" }, { one: "مهمة واحدة بانتظار الترتيب", other: "{{count}} مهام بانتظار الترتيب" }, { one: "Una tarea por ordenar", other: "{{count}} tareas por ordenar" }, { one: "整理待ちのタスク {{count}}件", other: "整理待ちのタスク {{count}}件" }, { one: "Ждут разбора: {{count}}", other: "Ждут разбора: {{count}}" }, { one: "{{count}} 項任務待整理", other: "{{count}} 項任務待整理" }],
], {
  ar: [
    ["placeholder", "دوّني أي شيء…"],
  ],
});
