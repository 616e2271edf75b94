// Going back from a screen.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['back', 'Back', 'חזרה', 'رجوع', 'Atrás', '戻る', 'Назад', '返回'],
  ["add", "Add task", "הוספת משימה", "إضافة مهمة", "Añadir tarea", "タスクを追加", "Добавить задачу", "新增任務"],
  ["addPlaceholder", "Write a task…", "כתיבת משימה…", "اكتب مهمة…", "Escribe una tarea…", "タスクを書く…", "Напишите задачу…", "寫下任務…"],
  ["done", { one: "Done ({{count}})", other: "Done ({{count}})" }, { one: "בוצעו ({{count}})", other: "בוצעו ({{count}})" }, { one: "منجزة ({{count}})", other: "منجزة ({{count}})" }, { one: "Hechas ({{count}})", other: "Hechas ({{count}})" }, { one: "完了（{{count}}）", other: "完了（{{count}}）" }, { one: "Выполнено ({{count}})", other: "Выполнено ({{count}})" }, { one: "已完成（{{count}}）", other: "已完成（{{count}}）" }],
  ["empty", "No open tasks here.", "אין כאן משימות פתוחות.", "لا توجد مهام مفتوحة هنا.", "No hay tareas pendientes aquí.", "未完了のタスクはありません。", "Здесь нет открытых задач.", "這裡沒有未完成的任務。"],
  ["more", "Show more", "להציג עוד", "عرض المزيد", "Mostrar más", "さらに表示", "Показать ещё", "顯示更多"],
  ["notFound", "This list no longer exists.", "הרשימה הזו כבר לא קיימת.", "هذه القائمة لم تعد موجودة.", "Esta lista ya no existe.", "このリストはもうありません。", "Этого списка больше нет.", "此清單已不存在。"],
  ["words", { one: "{{count}} word of 300", other: "{{count}} words of 300" }, { one: "מילה אחת מתוך 300", other: "{{count}} מילים מתוך 300" }, { one: "{{count}} كلمة من 300", other: "{{count}} كلمة من 300" }, { one: "{{count}} palabra de 300", other: "{{count}} palabras de 300" }, { one: "{{count}} / 300 語", other: "{{count}} / 300 語" }, { one: "Слов: {{count}} из 300", other: "Слов: {{count}} из 300" }, { one: "{{count}} / 300 字詞", other: "{{count}} / 300 字詞" }],
], {
  ar: [
    ["addPlaceholder", "اكتبي مهمة…"],
  ],
});
