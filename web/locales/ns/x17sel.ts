import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["clear", "Clear selection", "ביטול הבחירה", "إلغاء التحديد", "Quitar selección", "選択を解除", "Снять выделение", "取消選取"],
  ["count", { one: "One selected", other: "{{count}} selected" }, { one: "נבחר פריט אחד", other: "נבחרו {{count}}" }, { one: "تم تحديد عنصر واحد", other: "تم تحديد {{count}}" }, { one: "Uno seleccionado", other: "{{count}} seleccionados" }, { one: "{{count}}件を選択中", other: "{{count}}件を選択中" }, { one: "Выбрано: {{count}}", other: "Выбрано: {{count}}" }, { one: "已選取 {{count}} 項", other: "已選取 {{count}} 項" }],
]);
