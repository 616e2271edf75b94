// Switching the view of a split screen.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['switchView', 'Switch view', 'החלפת תצוגה', 'تبديل العرض', 'Cambiar vista', '表示を切り替え', 'Сменить вид', '切換檢視'],
  ['view_two', 'Two columns', 'שתי עמודות', 'عمودان', 'Dos columnas', '2列', 'Две колонки', '兩欄'],
  ['view_one', 'One column', 'עמודה אחת', 'عمود واحد', 'Una columna', '1列', 'Одна колонка', '單欄'],
  ['view_none', 'Cards only', 'כרטיסים בלבד', 'البطاقات فقط', 'Solo tarjetas', 'カードのみ', 'Только карточки', '僅卡片'],
  ["display", "Display", "תצוגה", "العرض", "Pantalla", "表示", "Отображение", "顯示"],
  ["displayHint", "How lists scroll and how the screen turns.", "איך הרשימות נגללות ואיך המסך מסתובב.", "كيف تُمرَّر القوائم وكيف تدور الشاشة.", "Cómo se desplazan las listas y cómo gira la pantalla.", "リストのスクロールと画面の向き。", "Как прокручиваются списки и поворачивается экран.", "清單如何捲動、畫面如何旋轉。"],
]);
