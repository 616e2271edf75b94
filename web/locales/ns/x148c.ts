import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['workNotHere', 'not available on this screen', 'לא זמין במסך הזה', 'غير متاح في هذه الشاشة', 'no disponible en esta pantalla', 'この画面では使えません', 'недоступно на этом экране', '此畫面無法使用'],
  ['c_cherry', 'Cherry', 'דובדבן', 'كرزي', 'Cereza', 'チェリー', 'Вишнёвый', '櫻桃色'],
]);
