import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["add", "Add step", "הוספת שלב", "إضافة خطوة", "Añadir paso", "ステップを追加", "Добавить шаг", "新增步驟"],
  ["delete", "Delete step", "מחיקת השלב", "حذف الخطوة", "Eliminar paso", "ステップを削除", "Удалить шаг", "刪除步驟"],
  ["deleteTitle", "Delete this step?", "למחוק את השלב?", "حذف هذه الخطوة؟", "¿Eliminar este paso?", "このステップを削除しますか？", "Удалить этот шаг?", "刪除此步驟？"],
  ["title", "Steps", "שלבים", "الخطوات", "Pasos", "ステップ", "Шаги", "步驟"],
]);
