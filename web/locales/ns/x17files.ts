// Texts of the organizer's places (x17files).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['toIdTitle', 'To identify', 'לזיהוי', 'للتعرّف', 'Por identificar', '要確認', 'На разбор', '待辨識'],
]);
