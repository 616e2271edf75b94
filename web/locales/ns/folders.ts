import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["create", "New card", "כרטיס חדש", "بطاقة جديدة", "Nueva tarjeta", "新しいカード", "Новая карточка", "新卡片"],
  ["noneToMove", "There is no card to move it to.", "אין כרטיס להעביר אליו.", "لا توجد بطاقة لنقلها إليها.", "No hay ninguna tarjeta a la que moverla.", "移動先のカードがありません。", "Нет карточки, куда её перенести.", "沒有可移入的卡片。"],
  ["tasks", { one: "One open task", other: "{{count}} open tasks" }, { one: "משימה פתוחה אחת", other: "{{count}} משימות פתוחות" }, { one: "مهمة مفتوحة واحدة", other: "{{count}} مهام مفتوحة" }, { one: "Una tarea pendiente", other: "{{count}} tareas pendientes" }, { one: "未完了 {{count}}件", other: "未完了 {{count}}件" }, { one: "Открыто: {{count}}", other: "Открыто: {{count}}" }, { one: "{{count}} 項未完成", other: "{{count}} 項未完成" }],
]);
