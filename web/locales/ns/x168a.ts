import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['general811', 'General', 'כללי', 'عام', 'General', '一般', 'Общее', '一般'],
]);
