// Texts of the screen of lists in no folder (wandering).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Independent lists', 'רשימות עצמאיות', 'قوائم مستقلة', 'Listas independientes', '独立したリスト', 'Отдельные списки', '獨立清單'],
  ['badge', 'In no folder', 'לא בתיקייה', 'ليست في مجلد', 'En ninguna carpeta', 'フォルダー外', 'Вне папок', '不在資料夾中'],
  ['hint', 'Lists that are in no folder. Drag them to arrange them, or move one into a folder from its menu.', 'רשימות שאינן בשום תיקייה. אפשר לגרור כדי לסדר אותן, או להעביר רשימה לתיקייה מהתפריט שלה.', 'قوائم ليست في أي مجلد. اسحبها لترتيبها، أو انقل قائمة إلى مجلد من قائمتها.', 'Listas que no están en ninguna carpeta. Arrástralas para ordenarlas o mueve una a una carpeta desde su menú.', 'どのフォルダーにも入っていないリストです。ドラッグで並べ替えたり、メニューからフォルダーへ移動したりできます。', 'Списки, которые не лежат ни в одной папке. Перетаскивайте их, чтобы упорядочить, или переместите список в папку через его меню.', '不在任何資料夾中的清單。拖曳即可排序，或從清單選單移到資料夾。'],
  ['empty', 'Every list is in a folder.', 'כל הרשימות נמצאות בתיקיות.', 'كل القوائم في مجلدات.', 'Todas las listas están en una carpeta.', 'すべてのリストがフォルダーに入っています。', 'Все списки лежат в папках.', '所有清單都在資料夾中。'],
]);
