// Resetting all data and taking the reset back.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['continueBtn', 'Continue', 'המשך', 'متابعة', 'Continuar', '続ける', 'Продолжить', '繼續'],
]);
