import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["favAdd", "Mark important", "סימון כחשובה", "تعليم كمهمة", "Marcar importante", "重要にする", "Отметить важной", "標為重要"],
  ["favRemove", "Not important", "הסרת הסימון כחשובה", "إلغاء التعليم كمهمة", "Quitar importante", "重要を外す", "Снять отметку «важно»", "取消重要"],
  ["addUpdate", "Add an update", "הוספת עדכון", "إضافة تحديث", "Añadir novedad", "更新を追加", "Добавить обновление", "新增進度"],
]);
