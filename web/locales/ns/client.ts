import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["show", "Show details", "הצגת הפרטים", "عرض التفاصيل", "Ver datos", "詳細を表示", "Показать данные", "顯示資料"],
  ["hide", "Hide details", "הסתרת הפרטים", "إخفاء التفاصيل", "Ocultar datos", "詳細を隠す", "Скрыть данные", "隱藏資料"],
  ["name", "Name", "שם", "الاسم", "Nombre", "名前", "Имя", "名稱"],
  ["phone", "Phone", "טלפון", "الهاتف", "Teléfono", "電話", "Телефон", "電話"],
  ["email", "E-mail", "דוא״ל", "البريد الإلكتروني", "Correo", "メール", "Эл. почта", "電子郵件"],
  ["address", "Address", "כתובת", "العنوان", "Dirección", "住所", "Адрес", "地址"],
  ["notes", "Notes", "הערות", "ملاحظات", "Notas", "メモ", "Заметки", "備註"],
  ["lecturer", "Lecturer", "מרצה", "المحاضر", "Profesor", "講師", "Преподаватель", "講師"],
  ["semester", "Semester", "סמסטר", "الفصل الدراسي", "Semestre", "学期", "Семестр", "學期"],
  ["startDate", "Start date", "תאריך התחלה", "تاريخ البدء", "Fecha de inicio", "開始日", "Дата начала", "開始日期"],
  ["durationMonths", "Months", "חודשים", "الأشهر", "Meses", "月数", "Месяцев", "月數"],
  ["details", "Details", "פרטים", "التفاصيل", "Detalles", "詳細", "Подробности", "詳細資料"],
]);
