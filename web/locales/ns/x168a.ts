import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['coreInfo', 'A core gathers drawers with everything in them.', 'ליבה מקבצת מגירות עם כל מה שבהן.', 'تجمع النواة الأدراج بكل ما فيها.', 'Un núcleo reúne cajones con todo lo que contienen.', 'コアは引き出しを中身ごとまとめます。', 'Ядро объединяет ящики со всем содержимым.', '核心把抽屜連同其內容收在一起。'],
  ['emptyCore', 'This core is empty.', 'הליבה הזאת ריקה.', 'هذه النواة فارغة.', 'Este núcleo está vacío.', 'このコアは空です。', 'Это ядро пустое.', '這個核心是空的。'],
  ['general811', 'General', 'כללי', 'عام', 'General', '一般', 'Общее', '一般'],
]);
