// Tips of task rows.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['magnet', 'Linked inside', 'מקושר פנימה', 'مرتبط بالداخل', 'Enlazado dentro', '中にリンク', 'Вложено', '內部連結'],
  ['task', 'Task', 'משימה', 'مهمة', 'Tarea', 'タスク', 'Задача', '任務'],
  ['taskDone', 'Done task', 'משימה שבוצעה', 'مهمة منجزة', 'Tarea hecha', '完了したタスク', 'Выполненная задача', '已完成的任務'],
]);
