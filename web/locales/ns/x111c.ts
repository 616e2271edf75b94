import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["addUpdate", "Add an update", "הוספת עדכון", "إضافة تحديث", "Añadir novedad", "更新を追加", "Добавить обновление", "新增進度"],
  ["addStep", "Add step", "הוספת שלב", "إضافة خطوة", "Añadir paso", "ステップを追加", "Добавить шаг", "新增步驟"],
  ["general", "General", "כללי", "عام", "General", "概要", "Общее", "一般"],
  ["lastUsed", "Last activity", "פעילות אחרונה", "آخر نشاط", "Última actividad", "最終更新", "Последнее действие", "最近活動"],
  ["more", "More", "עוד", "المزيد", "Más", "その他", "Ещё", "更多"],
  ["noSteps", "No steps.", "אין שלבים.", "لا توجد خطوات.", "Sin pasos.", "ステップはありません。", "Шагов нет.", "沒有步驟。"],
  ["noUpdates", "No updates.", "אין עדכונים.", "لا توجد تحديثات.", "Sin novedades.", "更新はありません。", "Обновлений нет.", "沒有進度。"],
  ["title", "Title", "כותרת", "العنوان", "Título", "タイトル", "Заголовок", "標題"],
]);
