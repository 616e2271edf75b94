import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["created", "Created", "נוצרה", "أُنشئت", "Creada", "作成日時", "Создана", "建立時間"],
  ["createdBy", "Created by", "נוצרה על ידי", "أنشأها", "Creada por", "作成者", "Автор", "建立者"],
  ["details", "Details", "פרטים", "التفاصيل", "Detalles", "詳細", "Подробности", "詳細資料"],
  ["done", "Done", "בוצעה", "منجزة", "Hecha", "完了", "Выполнена", "已完成"],
  ["history", "History", "היסטוריה", "السجل", "Historial", "履歴", "История", "歷程"],
  ["list", "List", "רשימה", "القائمة", "Lista", "リスト", "Список", "清單"],
  ["noHistory", "Nothing has happened yet.", "עדיין לא קרה כלום.", "لم يحدث شيء بعد.", "Todavía no ha pasado nada.", "まだ履歴はありません。", "Пока ничего не происходило.", "尚無紀錄。"],
  ["open", "Open", "פתוחה", "مفتوحة", "Pendiente", "未完了", "Открыта", "未完成"],
  ["placeTitle", "Where to?", "לאן?", "إلى أين؟", "¿A dónde?", "移動先", "Куда?", "移到哪裡？"],
  ["status", "Status", "מצב", "الحالة", "Estado", "状態", "Состояние", "狀態"],
  ["steps", "Steps", "שלבים", "الخطوات", "Pasos", "ステップ", "Шаги", "步驟"],
  ["unknown", "Unknown", "לא ידוע", "غير معروف", "Desconocida", "不明", "Неизвестно", "未知"],
  ["update", "Add an update", "הוספת עדכון", "إضافة تحديث", "Añadir novedad", "更新を追加", "Добавить обновление", "新增進度"],
  ["updatePlaceholder", "What is new?", "מה חדש?", "ما الجديد؟", "¿Qué hay de nuevo?", "何が変わりましたか？", "Что нового?", "有什麼新進度？"],
  ["updateTitle", "Update", "עדכון", "تحديث", "Novedad", "更新", "Обновление", "進度更新"],
  ["updates", "Updates", "עדכונים", "التحديثات", "Novedades", "更新", "Обновления", "進度"],
  ["updatesShow", { one: "One update", other: "{{count}} updates" }, { one: "עדכון אחד", other: "{{count}} עדכונים" }, { one: "تحديث واحد", other: "{{count}} تحديثات" }, { one: "Una novedad", other: "{{count}} novedades" }, { one: "更新{{count}}件", other: "更新{{count}}件" }, { one: "Обновлений: {{count}}", other: "Обновлений: {{count}}" }, { one: "{{count}} 則進度", other: "{{count}} 則進度" }],
  ["actDone", "marked done", "סומנה כבוצעה", "عُلّمت كمنجزة", "marcada como hecha", "完了にしました", "отмечена выполненной", "標記為完成"],
  ["actReopen", "opened again", "נפתחה מחדש", "أُعيد فتحها", "reabierta", "未完了に戻しました", "открыта снова", "重新開啟"],
  ["actStep", "step added", "נוסף שלב", "أُضيفت خطوة", "paso añadido", "ステップを追加", "добавлен шаг", "新增步驟"],
  ["actStepDone", "step done", "שלב בוצע", "خطوة منجزة", "paso hecho", "ステップ完了", "шаг выполнен", "步驟完成"],
  ["actStepOpen", "step opened again", "שלב נפתח מחדש", "أُعيد فتح خطوة", "paso reabierto", "ステップを未完了に", "шаг открыт снова", "步驟重新開啟"],
  ["actShared", "shared change", "שינוי משותף", "تغيير مشترك", "cambio compartido", "共有の変更", "общее изменение", "共用變更"],
]);
