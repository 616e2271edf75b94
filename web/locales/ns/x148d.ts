// Switching the view of a split screen.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['switchView', 'Switch view', 'החלפת תצוגה', 'تبديل العرض', 'Cambiar vista', '表示を切り替え', 'Сменить вид', '切換檢視'],
  ['view_two', 'Two columns', 'שתי עמודות', 'عمودان', 'Dos columnas', '2列', 'Две колонки', '兩欄'],
  ['view_one', 'One column', 'עמודה אחת', 'عمود واحد', 'Una columna', '1列', 'Одна колонка', '單欄'],
  ['view_none', 'Cards only', 'כרטיסים בלבד', 'البطاقات فقط', 'Solo tarjetas', 'カードのみ', 'Только карточки', '僅卡片'],
]);
