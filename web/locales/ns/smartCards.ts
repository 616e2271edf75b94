import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["types.clients", "New client card", "כרטיס לקוח חדש", "بطاقة عميل جديدة", "Nueva tarjeta de cliente", "新しい顧客カード", "Новая карточка клиента", "新客戶卡片"],
  ["types.leads", "New lead card", "כרטיס ליד חדש", "بطاقة عميل محتمل جديدة", "Nueva tarjeta de cliente potencial", "新しい見込み客カード", "Новая карточка лида", "新潛在客戶卡片"],
  ["types.patients", "New patient card", "כרטיס מטופל חדש", "بطاقة مريض جديدة", "Nueva tarjeta de paciente", "新しい患者カード", "Новая карточка пациента", "新病患卡片"],
  ["types.courses", "New course card", "כרטיס קורס חדש", "بطاقة دورة جديدة", "Nueva tarjeta de curso", "新しい講座カード", "Новая карточка курса", "新課程卡片"],
  ["moveTo", "Move to another list", "העברה לרשימה אחרת", "نقل إلى قائمة أخرى", "Mover a otra lista", "別のリストへ移動", "Перенести в другой список", "移至其他清單"],
  ["moveTitle", "Where should the card go?", "לאן להעביר את הכרטיס?", "إلى أين تُنقل البطاقة؟", "¿Adónde va la tarjeta?", "カードの移動先は？", "Куда перенести карточку?", "要把卡片移到哪裡？"],
  ["moveHint", "The card moves with its tasks.", "הכרטיס עובר יחד עם המשימות שלו.", "تنتقل البطاقة مع مهامها.", "La tarjeta se mueve con sus tareas.", "カードはタスクと一緒に移動します。", "Карточка переносится вместе с задачами.", "卡片會連同任務一起移動。"],
  ["move", "Move", "העברה", "نقل", "Mover", "移動", "Перенести", "移動"],
  ["moved", "Moved to {{name}}", "הועבר אל „{{name}}”", "نُقل إلى «{{name}}»", "Movida a «{{name}}»", "「{{name}}」に移動しました", "Перенесено в «{{name}}»", "已移至「{{name}}」"],
  ["sectionTitle", "Smart cards", "כרטיסים חכמים", "البطاقات الذكية", "Tarjetas inteligentes", "スマートカード", "Умные карточки", "智慧卡片"],
]);
