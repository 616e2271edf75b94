// Moving a single-card list into a list of its type.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['moveInto', 'Move into a {{list}} list', 'העברה לרשימת {{list}}', 'نقل إلى قائمة {{list}}', 'Mover a una lista de {{list}}', '{{list}}のリストへ移動', 'Перенести в список «{{list}}»', '移到「{{list}}」清單'],
  ['none', 'There is no {{list}} list yet.', 'עדיין אין רשימת {{list}}.', 'لا توجد قائمة {{list}} بعد.', 'Todavía no hay ninguna lista de {{list}}.', '{{list}}のリストはまだありません。', 'Списка «{{list}}» пока нет.', '還沒有「{{list}}」清單。'],
  ['confirmTitle', 'Move “{{name}}” into {{list}}?', 'להעביר את „{{name}}” אל {{list}}?', 'نقل «{{name}}» إلى {{list}}؟', '¿Mover «{{name}}» a {{list}}?', '「{{name}}」を{{list}}へ移動しますか？', 'Перенести «{{name}}» в «{{list}}»?', '將「{{name}}」移到「{{list}}」？'],
  [
    'confirmBody',
    '“{{name}}” becomes a card of the list {{list}} and takes its tasks along. Its own list goes away.',
    '„{{name}}” יהפוך לכרטיס ברשימה {{list}} והמשימות שלו יעברו איתו. הרשימה הנפרדת שלו תוסר.',
    'ستصبح «{{name}}» بطاقة في القائمة {{list}} مع مهامها، وتُزال قائمتها الخاصة.',
    '«{{name}}» pasará a ser una tarjeta de la lista {{list}} con sus tareas. Su propia lista desaparecerá.',
    '「{{name}}」はリスト「{{list}}」のカードになり、タスクも一緒に移ります。元のリストはなくなります。',
    '«{{name}}» станет карточкой списка «{{list}}» вместе со своими задачами. Отдельный список исчезнет.',
    '「{{name}}」會成為清單「{{list}}」中的卡片，並帶著它的任務。原本的清單會移除。',
  ],
  ['confirm', 'Move', 'העברה', 'نقل', 'Mover', '移動', 'Перенести', '移動'],
  ['moved', 'Moved into {{list}}', 'הועבר אל {{list}}', 'نُقلت إلى {{list}}', 'Movido a {{list}}', '{{list}}へ移動しました', 'Перенесено в «{{list}}»', '已移到「{{list}}」'],
]);
