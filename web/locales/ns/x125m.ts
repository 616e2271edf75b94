// The empty content column of a split screen.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['paneHint', 'Choose a card to see it here.', 'בחרו כרטיס כדי לראות אותו כאן.', 'اختر بطاقة لعرضها هنا.', 'Elige una tarjeta para verla aquí.', 'カードを選ぶとここに表示されます。', 'Выберите карточку, чтобы увидеть её здесь.', '選擇卡片即可在此查看。'],
]);
