// Field labels of contact cards.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['website', 'Website', 'אתר אינטרנט', 'الموقع الإلكتروني', 'Sitio web', 'ウェブサイト', 'Сайт', '網站'],
  ['crm', 'Card note', 'הערת כרטיס', 'ملاحظة البطاقة', 'Nota de la ficha', 'カードのメモ', 'Заметка карточки', '卡片備註'],
]);
