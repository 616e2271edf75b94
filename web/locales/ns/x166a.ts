import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["addSmartCard", "Add a smart card", "הוספת כרטיס חכם", "إضافة بطاقة ذكية", "Añadir tarjeta inteligente", "スマートカードを追加", "Добавить умную карточку", "新增智慧卡片"],
  ["addTask", "Add a task", "הוספת משימה", "إضافة مهمة", "Añadir una tarea", "タスクを追加", "Добавить задачу", "新增任務"],
  ["focus", "Keep only this in view", "הצגת הפריט הזה בלבד", "إبقاء هذا فقط في العرض", "Mostrar solo esto", "これだけを表示", "Показывать только это", "只顯示此項"],
  ["unfocus", "Show everything again", "הצגת הכול שוב", "عرض كل شيء مجددًا", "Volver a mostrar todo", "すべて表示に戻す", "Снова показать всё", "恢復顯示全部"],
]);
