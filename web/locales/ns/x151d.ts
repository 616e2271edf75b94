// Texts of the organizer's places (x151d).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Clock', 'שעון', 'الساعة', 'Reloj', '時計', 'Часы', '時鐘'],
]);
