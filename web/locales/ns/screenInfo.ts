// Texts of the organizer's places (screenInfo).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['group', 'A folder gathers lists that belong together.', 'תיקייה מקבצת רשימות ששייכות זו לזו.', 'يجمع المجلد القوائم التي تنتمي معًا.', 'Una carpeta reúne listas que van juntas.', 'フォルダーは関連するリストをまとめます。', 'Папка объединяет связанные списки.', '資料夾收納彼此相關的清單。'],
  ['groups', 'Drag a folder to change the order.', 'גרירת תיקייה משנה את הסדר.', 'اسحب مجلدًا لتغيير الترتيب.', 'Arrastra una carpeta para cambiar el orden.', 'フォルダーをドラッグすると順番を変えられます。', 'Перетащите папку, чтобы изменить порядок.', '拖曳資料夾可變更順序。'],
  ['recent', 'The lists, folders, cards and tasks you used last.', 'הרשימות, התיקיות, הכרטיסים והמשימות האחרונים שבשימוש.', 'القوائم والمجلدات والبطاقات والمهام التي استخدمتها مؤخرًا.', 'Las listas, carpetas, fichas y tareas que usaste por última vez.', '最近使ったリスト、フォルダー、カード、タスクです。', 'Списки, папки, карточки и задачи, которыми вы пользовались недавно.', '你最近使用的清單、資料夾、卡片與任務。'],
  ['search', 'Finds lists, folders, cards and tasks as you type.', 'מוצא רשימות, תיקיות, כרטיסים ומשימות תוך כדי הקלדה.', 'يجد القوائم والمجلدات والبطاقات والمهام أثناء الكتابة.', 'Encuentra listas, carpetas, fichas y tareas mientras escribes.', '入力に合わせてリスト、フォルダー、カード、タスクを検索します。', 'Находит списки, папки, карточки и задачи по мере ввода.', '輸入時即可找到清單、資料夾、卡片與任務。'],
]);
