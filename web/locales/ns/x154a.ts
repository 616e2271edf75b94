import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['kindCore', 'Core', 'ליבה', 'نواة', 'Núcleo', 'コア', 'Ядро', '核心'],
  ['kindClock', 'Clock item', 'פריט שעון', 'عنصر الساعة', 'Elemento del reloj', '時計の項目', 'Элемент часов', '時鐘項目'],
  ['durHM', '{{h}} hr {{m}} min', '{{h}} שע׳ {{m}} דק׳', '{{h}} س {{m}} د', '{{h}} h {{m}} min', '{{h}}時間{{m}}分', '{{h}} ч {{m}} мин', '{{h}} 小時 {{m}} 分鐘'],
  ['durH', '{{h}} hr', '{{h}} שע׳', '{{h}} س', '{{h}} h', '{{h}}時間', '{{h}} ч', '{{h}} 小時'],
  ['durM', '{{m}} min', '{{m}} דק׳', '{{m}} د', '{{m}} min', '{{m}}分', '{{m}} мин', '{{m}} 分鐘'],
  ['sharedCores', 'Shared cores', 'ליבות משותפות', 'نوى مشتركة', 'Núcleos compartidos', '共有中のコア', 'Общие ядра', '共用核心'],
]);
