// Holiday sets as the settings offer them, and the refusal of a third set.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Holidays', 'חגים', 'العطلات', 'Festivos', '祝日', 'Праздники', '節日'],
  ['sets.jewish', 'Jewish holidays', 'חגי ישראל', 'الأعياد اليهودية', 'Fiestas judías', 'ユダヤ教の祝日', 'Еврейские праздники', '猶太節日'],
  ['sets.christian', 'Christian holidays', 'חגים נוצריים', 'الأعياد المسيحية', 'Fiestas cristianas', 'キリスト教の祝日', 'Христианские праздники', '基督教節日'],
  ['sets.catholic', 'Catholic holidays', 'חגים קתוליים', 'الأعياد الكاثوليكية', 'Fiestas católicas', 'カトリックの祝日', 'Католические праздники', '天主教節日'],
  ['sets.orthodox', 'Orthodox holidays', 'חגים אורתודוקסיים', 'الأعياد الأرثوذكسية', 'Fiestas ortodoxas', '正教会の祝日', 'Православные праздники', '東正教節日'],
  ['sets.muslim', 'Muslim holidays', 'חגים מוסלמיים', 'الأعياد الإسلامية', 'Fiestas musulmanas', 'イスラム教の祝日', 'Мусульманские праздники', '伊斯蘭節日'],
  ['sets.chinese', 'Chinese holidays', 'חגים סיניים', 'الأعياد الصينية', 'Fiestas chinas', '中国の祝日', 'Китайские праздники', '中國節日'],
  ['sets.japanese', 'Japanese holidays', 'חגים יפניים', 'العطلات اليابانية', 'Festivos japoneses', '日本の祝日', 'Японские праздники', '日本節日'],
  ['tooManySets', 'You can choose up to 2 holiday sets', 'אפשר לבחור עד 2 קבוצות חגים', 'يمكنك اختيار مجموعتين من العطلات على الأكثر', 'Puedes elegir hasta 2 conjuntos de festivos', '祝日のセットは2つまで選べます', 'Можно выбрать не более 2 наборов праздников', '最多可選擇 2 組節日'],
]);
