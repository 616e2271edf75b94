import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["today", "Today", "היום", "اليوم", "Hoy", "今日", "Сегодня", "今天"],
  ["yesterday", "Yesterday", "אתמול", "أمس", "Ayer", "昨日", "Вчера", "昨天"],
  ["newTask", "New task", "משימה חדשה", "مهمة جديدة", "Nueva tarea", "新しいタスク", "Новая задача", "新任務"],
  ["addedToInbox", "Saved in Instant Memo", "נשמרה ב־Instant Memo", "حُفظت في Instant Memo", "Guardada en Instant Memo", "Instant Memo に保存しました", "Сохранено в Instant Memo", "已存入 Instant Memo"],
  ["doneAt", "Done {{when}}", "בוצעה {{when}}", "أُنجزت {{when}}", "Hecha {{when}}", "{{when}} 完了", "Выполнена {{when}}", "{{when}} 完成"],
]);
