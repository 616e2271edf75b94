// Refusals of the folder rules (lists joining or leaving a folder).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['cannotTitle', 'This cannot be done', 'לא ניתן לבצע', 'لا يمكن تنفيذ ذلك', 'No se puede hacer', 'この操作はできません', 'Действие недоступно', '無法執行'],
  [
    'coursesFull',
    'An education folder holds at most {{max}} course lists.',
    'תיקיית לימודים מכילה עד {{max}} רשימות קורסים.',
    'يتسع مجلد التعليم لـ {{max}} قائمة دورات على الأكثر.',
    'Una carpeta de Educación admite como máximo {{max}} listas de cursos.',
    '学習フォルダーに入れられる講座リストは最大{{max}}件です。',
    'В папке «Обучение» может быть не больше {{max}} списков курсов.',
    '教育資料夾最多可放 {{max}} 個課程清單。',
  ],
  [
    'needsCategory',
    'A list must stay in a folder. Move it to another folder instead.',
    'רשימה חייבת להישאר בתיקייה. אפשר להעביר אותה לתיקייה אחרת.',
    'يجب أن تبقى القائمة في مجلد. يمكن نقلها إلى مجلد آخر بدلًا من ذلك.',
    'Una lista debe quedarse en una carpeta. Puedes moverla a otra carpeta.',
    'リストはフォルダーに入れておく必要があります。別のフォルダーへ移動してください。',
    'Список должен оставаться в папке. Его можно перенести в другую папку.',
    '清單必須留在資料夾中，可以改為移到其他資料夾。',
  ],
  [
    'cardInGroup',
    'A card stands inside a list, not directly in a folder.',
    'כרטיס נמצא בתוך רשימה, לא ישירות בתיקייה.',
    'توضع البطاقة داخل قائمة، لا مباشرة في مجلد.',
    'Una tarjeta va dentro de una lista, no directamente en una carpeta.',
    'カードはフォルダーに直接ではなく、リストの中に置きます。',
    'Карточка находится в списке, а не прямо в папке.',
    '卡片要放在清單裡，不能直接放在資料夾中。',
  ],
]);
