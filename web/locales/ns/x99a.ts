// Counts inside a folder or drawer, joined into one line.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  [
    'fieldsN',
    { one: '{{count}} folder', other: '{{count}} folders' },
    { one: 'תיקייה אחת', other: '{{count}} תיקיות' },
    { one: 'مجلد واحد', other: '{{count}} من المجلدات' },
    { one: '{{count}} carpeta', other: '{{count}} carpetas' },
    { other: 'フォルダー{{count}}個' },
    { one: '{{count}} папка', other: 'папок: {{count}}' },
    { other: '{{count}} 個資料夾' },
  ],
  [
    'listsN',
    { one: '{{count}} list', other: '{{count}} lists' },
    { one: 'רשימה אחת', other: '{{count}} רשימות' },
    { one: 'قائمة واحدة', other: '{{count}} من القوائم' },
    { one: '{{count}} lista', other: '{{count}} listas' },
    { other: 'リスト{{count}}個' },
    { one: '{{count}} список', other: 'списков: {{count}}' },
    { other: '{{count}} 份清單' },
  ],
  [
    'tasksN',
    { one: '{{count}} task', other: '{{count}} tasks' },
    { one: 'משימה אחת', other: '{{count}} משימות' },
    { one: 'مهمة واحدة', other: '{{count}} من المهام' },
    { one: '{{count}} tarea', other: '{{count}} tareas' },
    { other: 'タスク{{count}}件' },
    { one: '{{count}} задача', other: 'задач: {{count}}' },
    { other: '{{count}} 項任務' },
  ],
  [
    'cardsN',
    { one: '{{count}} card', other: '{{count}} cards' },
    { one: 'כרטיס אחד', other: '{{count}} כרטיסים' },
    { one: 'بطاقة واحدة', other: '{{count}} من البطاقات' },
    { one: '{{count}} tarjeta', other: '{{count}} tarjetas' },
    { other: 'カード{{count}}枚' },
    { one: '{{count}} карточка', other: 'карточек: {{count}}' },
    { other: '{{count}} 張卡片' },
  ],
  // put directly before the last part, so it carries its own blanks
  ['and', ' and ', ' ו', ' و', ' y ', '、', ' и ', '和'],
  ['total', 'Inside: {{items}}', 'בפנים: {{items}}', 'في الداخل: {{items}}', 'Dentro: {{items}}', '中身: {{items}}', 'Внутри: {{items}}', '內含：{{items}}'],
  ["tasksTip", "Open tasks", "משימות פתוחות", "المهام المفتوحة", "Tareas pendientes", "未完了のタスク", "Открытые задачи", "未完成任務"],
]);
