import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["back", "Back", "חזרה", "رجوع", "Atrás", "戻る", "Назад", "返回"],
  ["info", "Information", "מידע", "معلومات", "Información", "情報", "Сведения", "資訊"],
  ["instantMemo", "Instant Memo", "Instant Memo", "Instant Memo", "Instant Memo", "Instant Memo", "Instant Memo", "Instant Memo"],
  ["list", { one: "List · one open task", other: "List · {{count}} open tasks" }, { one: "רשימה · משימה פתוחה אחת", other: "רשימה · {{count}} משימות פתוחות" }, { one: "قائمة · مهمة مفتوحة واحدة", other: "قائمة · المهام المفتوحة: {{count}}" }, { one: "Lista · una tarea pendiente", other: "Lista · {{count}} tareas pendientes" }, { one: "リスト · 未完了のタスク {{count}}件", other: "リスト · 未完了のタスク {{count}}件" }, { one: "Список · открытых задач: {{count}}", other: "Список · открытых задач: {{count}}" }, { one: "清單 · {{count}} 項未完成任務", other: "清單 · {{count}} 項未完成任務" }],
]);
