import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["button", "Delete done tasks", "מחיקת המשימות שבוצעו", "حذف المهام المنجزة", "Eliminar tareas hechas", "完了したタスクを削除", "Удалить выполненные", "刪除已完成的任務"],
  ["title", "Delete done tasks?", "למחוק את המשימות שבוצעו?", "حذف المهام المنجزة؟", "¿Eliminar las tareas hechas?", "完了したタスクを削除しますか？", "Удалить выполненные задачи?", "刪除已完成的任務？"],
  ["body", { one: "One done task moves to the trash.", other: "{{count}} done tasks move to the trash." }, { one: "משימה אחת שבוצעה תעבור לסל המחזור.", other: "{{count}} משימות שבוצעו יעברו לסל המחזור." }, { one: "ستنتقل مهمة منجزة واحدة إلى سلة المحذوفات.", other: "ستنتقل المهام المنجزة ({{count}}) إلى سلة المحذوفات." }, { one: "Una tarea hecha irá a la papelera.", other: "{{count}} tareas hechas irán a la papelera." }, { one: "完了したタスク{{count}}件をゴミ箱に移します。", other: "完了したタスク{{count}}件をゴミ箱に移します。" }, { one: "Выполненные задачи ({{count}}) будут перемещены в корзину.", other: "Выполненные задачи ({{count}}) будут перемещены в корзину." }, { one: "{{count}} 項已完成的任務將移至垃圾桶。", other: "{{count}} 項已完成的任務將移至垃圾桶。" }],
  ["confirm", "Delete", "מחיקה", "حذف", "Eliminar", "削除", "Удалить", "刪除"],
  ["trashTitle", { one: "One task", other: "{{count}} tasks" }, { one: "משימה אחת", other: "{{count}} משימות" }, { one: "مهمة واحدة", other: "{{count}} مهام" }, { one: "Una tarea", other: "{{count}} tareas" }, { one: "タスク{{count}}件", other: "タスク{{count}}件" }, { one: "Задач: {{count}}", other: "Задач: {{count}}" }, { one: "{{count}} 項任務", other: "{{count}} 項任務" }],
]);
