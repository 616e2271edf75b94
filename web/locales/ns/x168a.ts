import { fromRows } from '../types';

export default fromRows([
  ["tipsTitle", "Tips", "טיפים", "نصائح", "Consejos", "ヒント", "Советы", "小提示"],
  ["tipsCap1", "The icon", "הסמל", "الرمز", "El icono", "アイコン", "Значок", "圖示"],
  ["tipsCap2", "Where to find it: {{place}}", "איפה למצוא: {{place}}", "أين تجده: {{place}}", "Dónde está: {{place}}", "場所: {{place}}", "Где найти: {{place}}", "位置：{{place}}"],
  ["tipsCap3", "{{name}} in use", "{{name}} בפעולה", "{{name}} قيد الاستخدام", "{{name}} en uso", "使用中の{{name}}", "«{{name}}» в работе", "使用中的{{name}}"],
  ["tipsCap3Phone", "{{name}} on the phone", "{{name}} בטלפון", "{{name}} على الهاتف", "{{name}} en el teléfono", "スマートフォンの{{name}}", "«{{name}}» на телефоне", "手機上的{{name}}"],
  // key, en, he, ar, es, ja, ru, zh
  ['coreInfo', 'A core gathers drawers with everything in them.', 'ליבה מקבצת מגירות עם כל מה שבהן.', 'تجمع النواة الأدراج بكل ما فيها.', 'Un núcleo reúne cajones con todo lo que contienen.', 'コアは引き出しを中身ごとまとめます。', 'Ядро объединяет ящики со всем содержимым.', '核心把抽屜連同其內容收在一起。'],
  ['emptyCore', 'This core is empty.', 'הליבה הזאת ריקה.', 'هذه النواة فارغة.', 'Este núcleo está vacío.', 'このコアは空です。', 'Это ядро пустое.', '這個核心是空的。'],
  ['general811', 'General', 'כללי', 'عام', 'General', '一般', 'Общее', '一般'],
]);
