import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["types.clients", "New client card", "כרטיס לקוח חדש", "بطاقة عميل جديدة", "Nueva tarjeta de cliente", "新しい顧客カード", "Новая карточка клиента", "新客戶卡片"],
  ["types.leads", "New lead card", "כרטיס ליד חדש", "بطاقة عميل محتمل جديدة", "Nueva tarjeta de contacto", "新しい見込み客カード", "Новая карточка лида", "新潛在客戶卡片"],
  ["types.patients", "New patient card", "כרטיס מטופל חדש", "بطاقة مريض جديدة", "Nueva tarjeta de paciente", "新しい患者カード", "Новая карточка пациента", "新病患卡片"],
  ["types.courses", "New course card", "כרטיס קורס חדש", "بطاقة دورة جديدة", "Nueva tarjeta de curso", "新しい講座カード", "Новая карточка курса", "新課程卡片"],
]);
