// Explanations of an empty pane.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['paneEmpty', 'Choose an item on the side to show it here.', 'בחרו פריט בצד כדי להציג אותו כאן.', 'اختر عنصرًا من الجانب لعرضه هنا.', 'Elige un elemento del lateral para verlo aquí.', '横の項目を選ぶとここに表示されます。', 'Выберите элемент сбоку, чтобы показать его здесь.', '從側邊選擇項目即可在此顯示。'],
  ['paneTasks', 'The tasks of the chosen list appear here.', 'המשימות של הרשימה שנבחרה מופיעות כאן.', 'تظهر هنا مهام القائمة المختارة.', 'Aquí aparecen las tareas de la lista elegida.', '選んだリストのタスクがここに表示されます。', 'Здесь появляются задачи выбранного списка.', '所選清單的任務會顯示在這裡。'],
  ['paneField', 'The lists of the chosen folder appear here.', 'הרשימות של התיקייה שנבחרה מופיעות כאן.', 'تظهر هنا قوائم المجلد المختار.', 'Aquí aparecen las listas de la carpeta elegida.', '選んだフォルダーのリストがここに表示されます。', 'Здесь появляются списки выбранной папки.', '所選資料夾的清單會顯示在這裡。'],
  ['paneHub', 'The folders of the chosen drawer appear here.', 'התיקיות של המגירה שנבחרה מופיעות כאן.', 'تظهر هنا مجلدات الدرج المختار.', 'Aquí aparecen las carpetas del cajón elegido.', '選んだ引き出しのフォルダーがここに表示されます。', 'Здесь появляются папки выбранного ящика.', '所選抽屜的資料夾會顯示在這裡。'],
]);
