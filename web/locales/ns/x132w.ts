// Holiday sets in the calendar settings.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["holidays", "Holidays", "חגים", "الأعياد", "Festivos", "祝日", "Праздники", "節日"],
  ["holidaysHint", "The calendar shows the holidays of up to two sets.", "לוח השנה מציג את החגים של עד שתי קבוצות.", "يعرض التقويم أعياد مجموعتين على الأكثر.", "El calendario muestra los festivos de hasta dos grupos.", "カレンダーには2つまでの祝日セットを表示します。", "Календарь показывает праздники не более двух наборов.", "行事曆最多顯示兩組節日。"],
  ["holidaysMax", "At most two holiday sets can be shown.", "אפשר להציג לכל היותר שתי קבוצות חגים.", "يمكن عرض مجموعتين من الأعياد على الأكثر.", "Se pueden mostrar como máximo dos grupos de festivos.", "表示できる祝日セットは2つまでです。", "Можно показать не больше двух наборов праздников.", "最多只能顯示兩組節日。"],
]);
