// Texts of the organizer's places (x150b).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['record', 'Voice memo', 'הקלטה קולית', 'مذكرة صوتية', 'Nota de voz', 'ボイスメモ', 'Голосовая заметка', '語音備忘'],
  ['phoneOnly', 'Recording works on a phone.', 'ההקלטה פועלת בטלפון.', 'يعمل التسجيل على الهاتف.', 'La grabación funciona en el teléfono.', '録音はスマートフォンで使えます。', 'Запись работает на телефоне.', '錄音可在手機上使用。'],
]);
