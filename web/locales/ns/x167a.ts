import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['showTips', 'Show tips', 'הצגת טיפים', 'عرض النصائح', 'Mostrar consejos', 'ヒントを表示', 'Показать советы', '顯示提示'],
  [
    'drawersN',
    { one: '{{count}} drawer', other: '{{count}} drawers' },
    { one: 'מגירה אחת', other: '{{count}} מגירות' },
    { one: 'درج واحد', other: '{{count}} من الأدراج' },
    { one: '{{count}} cajón', other: '{{count}} cajones' },
    { other: '引き出し{{count}}個' },
    { one: '{{count}} ящик', other: 'ящиков: {{count}}' },
    { other: '{{count}} 個抽屜' },
  ],
]);
