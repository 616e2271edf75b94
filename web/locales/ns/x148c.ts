import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['c_cherry', 'Cherry', 'דובדבן', 'كرزي', 'Cereza', 'チェリー', 'Вишнёвый', '櫻桃色'],
]);
