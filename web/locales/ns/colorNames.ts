// Names of the palette colours, for the colour picker's swatches.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['blue', 'Blue', 'כחול', 'أزرق', 'Azul', '青', 'Синий', '藍色'],
  ['turquoise', 'Turquoise', 'טורקיז', 'فيروزي', 'Turquesa', 'ターコイズ', 'Бирюзовый', '青綠色'],
  ['green', 'Green', 'ירוק', 'أخضر', 'Verde', '緑', 'Зелёный', '綠色'],
  ['yellow', 'Yellow', 'צהוב', 'أصفر', 'Amarillo', '黄', 'Жёлтый', '黃色'],
  ['orange', 'Orange', 'כתום', 'برتقالي', 'Naranja', 'オレンジ', 'Оранжевый', '橙色'],
  ['red', 'Red', 'אדום', 'أحمر', 'Rojo', '赤', 'Красный', '紅色'],
  ['pink', 'Pink', 'ורוד', 'وردي', 'Rosa', 'ピンク', 'Розовый', '粉紅色'],
  ['gray', 'Grey', 'אפור', 'رمادي', 'Gris', 'グレー', 'Серый', '灰色'],
  ['purple', 'Purple', 'סגול', 'بنفسجي', 'Morado', '紫', 'Фиолетовый', '紫色'],
  ['gold', 'Gold', 'זהב', 'ذهبي', 'Dorado', '金', 'Золотой', '金色'],
  ['silver', 'Silver', 'כסף', 'فضي', 'Plateado', '銀', 'Серебряный', '銀色'],
]);
