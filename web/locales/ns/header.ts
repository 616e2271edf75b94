import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["back", "Back", "חזרה", "رجوع", "Atrás", "戻る", "Назад", "返回"],
  ["info", "Information", "מידע", "معلومات", "Información", "情報", "Сведения", "資訊"],
  ["instantMemo", "Instant Memo", "Instant Memo", "Instant Memo", "Instant Memo", "Instant Memo", "Instant Memo", "Instant Memo"],
  ["list", { one: "List · one open task", other: "List · {{count}} open tasks" }, { one: "רשימה · משימה פתוחה אחת", other: "רשימה · {{count}} משימות פתוחות" }, { one: "قائمة · مهمة مفتوحة واحدة", other: "قائمة · {{count}} مهام مفتوحة" }, { one: "Lista · una tarea pendiente", other: "Lista · {{count}} tareas pendientes" }, { one: "リスト · 未完了 {{count}}件", other: "リスト · 未完了 {{count}}件" }, { one: "Список · открыто: {{count}}", other: "Список · открыто: {{count}}" }, { one: "清單 · {{count}} 項未完成", other: "清單 · {{count}} 項未完成" }],
]);
