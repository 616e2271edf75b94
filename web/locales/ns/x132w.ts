// Holiday sets in the calendar settings.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["holidays", "Holidays", "חגים", "الأعياد", "Festivos", "祝日", "Праздники", "節日"],
  ["holidaysHint", "The calendar shows the holidays of up to two sets.", "לוח השנה מציג את החגים של עד שתי קבוצות.", "يعرض التقويم أعياد مجموعتين على الأكثر.", "El calendario muestra los festivos de hasta dos grupos.", "カレンダーには2つまでの祝日セットを表示します。", "Календарь показывает праздники не более двух наборов.", "行事曆最多顯示兩組節日。"],
  ["holidaysMax", "At most two holiday sets can be shown.", "אפשר להציג לכל היותר שתי קבוצות חגים.", "يمكن عرض مجموعتين من الأعياد على الأكثر.", "Se pueden mostrar como máximo dos grupos de festivos.", "表示できる祝日セットは2つまでです。", "Можно показать не больше двух наборов праздников.", "最多只能顯示兩組節日。"],
  ["resetColors", "Reset all colours", "איפוס כל הצבעים", "إعادة ضبط كل الألوان", "Restablecer todos los colores", "すべての色をリセット", "Сбросить все цвета", "重設所有顏色"],
  ["resetColorsHint", "Your lists, folders, drawers, cards and tasks lose their colours; shared ones keep theirs.", "הרשימות, התיקיות, המגירות, הכרטיסים והמשימות שלך יאבדו את צבעם; משותפים ישמרו עליו.", "تفقد قوائمك ومجلداتك وأدراجك وبطاقاتك ومهامك ألوانها؛ وتحتفظ المشتركة بألوانها.", "Tus listas, carpetas, cajones, tarjetas y tareas pierden su color; los compartidos lo conservan.", "リスト、フォルダー、引き出し、カード、タスクの色が消えます。共有中のものはそのままです。", "Ваши списки, папки, ящики, карточки и задачи потеряют цвет; общие сохранят свой.", "你的清單、資料夾、抽屜、卡片與任務將失去顏色；共用項目保留原色。"],
  ["resetColorsAsk", "Reset all colours?", "לאפס את כל הצבעים?", "إعادة ضبط كل الألوان؟", "¿Restablecer todos los colores?", "すべての色をリセットしますか？", "Сбросить все цвета?", "要重設所有顏色嗎？"],
  ["resetColorsBody", "The app colour and the page background go back to their defaults. You can undo this.", "צבע האפליקציה ורקע הדף יחזרו לברירת המחדל. אפשר לבטל זאת.", "يعود لون التطبيق وخلفية الصفحة إلى الإعدادات الافتراضية. يمكنك التراجع عن ذلك.", "El color de la aplicación y el fondo de página vuelven a sus valores predeterminados. Puedes deshacerlo.", "アプリの色とページの背景が既定に戻ります。元に戻すこともできます。", "Цвет приложения и фон страницы вернутся к исходным. Это можно отменить.", "應用程式顏色與頁面背景將恢復預設值。此動作可以復原。"],
  ["resetColorsYes", "Reset", "איפוס", "إعادة الضبط", "Restablecer", "リセット", "Сбросить", "重設"],
  ["resetColorsDone", "The colours were reset", "הצבעים אופסו", "أُعيد ضبط الألوان", "Se restablecieron los colores", "色をリセットしました", "Цвета сброшены", "已重設顏色"],
]);
