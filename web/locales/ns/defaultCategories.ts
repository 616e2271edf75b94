// Names of the list types and of the lists older versions created by default.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['inbox', 'Instant', 'מיידי', 'فوري', 'Al instante', 'クイックメモ', 'Мгновенные', '即時'],
  ['newClient', 'New client', 'לקוח חדש', 'عميل جديد', 'Nuevo cliente', '新しい顧客', 'Новый клиент', '新客戶'],
  ['newPatient', 'New patient', 'מטופל חדש', 'مريض جديد', 'Nuevo paciente', '新しい患者', 'Новый пациент', '新病患'],
  ['newLead', 'New lead', 'ליד חדש', 'عميل محتمل جديد', 'Nuevo cliente potencial', '新しい見込み客', 'Новый лид', '新潛在客戶'],
  ['clients', 'Clients', 'לקוחות', 'العملاء', 'Clientes', '顧客', 'Клиенты', '客戶'],
  ['leads', 'Leads', 'לידים', 'العملاء المحتملون', 'Clientes potenciales', '見込み客', 'Лиды', '潛在客戶'],
  ['patients', 'Patients', 'מטופלים', 'المرضى', 'Pacientes', '患者', 'Пациенты', '病患'],
  ['courses', 'Courses', 'קורסים', 'الدورات', 'Cursos', '講座', 'Курсы', '課程'],
  ['marketing', 'Marketing', 'שיווק', 'التسويق', 'Marketing', 'マーケティング', 'Маркетинг', '行銷'],
  ['purchasing', 'Purchasing', 'רכש', 'المشتريات', 'Adquisiciones', '購買', 'Закупки', '採購'],
  ['shopping', 'Shopping', 'קניות', 'التسوق', 'Compras', '買い物', 'Покупки', '購物'],
  ['general', 'General', 'כללי', 'عام', 'General', '一般', 'Общее', '一般'],
  ['econTrack', 'Bookkeeper', 'הנהלת חשבונות', 'المحاسبة', 'Contabilidad', '帳簿', 'Учёт', '記帳本'],
  ['homeFinance', 'Bookkeeper', 'הנהלת חשבונות', 'المحاسبة', 'Contabilidad', '帳簿', 'Учёт', '記帳本'],
  ['bizFinance', 'Bookkeeper', 'הנהלת חשבונות', 'المحاسبة', 'Contabilidad', '帳簿', 'Учёт', '記帳本'],
  ['bizGeneral', 'Business tasks', 'משימות העסק', 'مهام العمل', 'Tareas del negocio', '仕事のタスク', 'Задачи бизнеса', '商務任務'],
  ['business', 'Business', 'עסק', 'الأعمال', 'Negocio', 'ビジネス', 'Бизнес', '商務'],
  ['homeFamily', 'Home and family', 'בית ומשפחה', 'البيت والعائلة', 'Hogar y familia', '家庭と家族', 'Дом и семья', '居家與家人'],
  ['enrichment', 'Enrichment', 'העשרה', 'الإثراء', 'Enriquecimiento', '自己研鑽', 'Саморазвитие', '充實自我'],
  ['work', 'Work', 'עבודה', 'العمل', 'Trabajo', '仕事', 'Работа', '工作'],
  ['health', 'Health', 'בריאות', 'الصحة', 'Salud', '健康', 'Здоровье', '健康'],
  ['studies', 'Studies', 'לימודים', 'الدراسة', 'Estudios', '勉強', 'Учёба', '學業'],
  ['home', 'Home', 'בית', 'البيت', 'Hogar', '家', 'Дом', '家'],
  ['money', 'Money', 'כסף', 'المال', 'Dinero', 'お金', 'Деньги', '金錢'],
  ['personal', 'Personal', 'אישי', 'شخصي', 'Personal', '個人', 'Личное', '個人'],
]);
