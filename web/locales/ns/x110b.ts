import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['starColor', 'Star colour', 'צבע הכוכב', 'لون النجمة', 'Color de la estrella', '星の色', 'Цвет звезды', '星星顏色'],
  ['c_green', 'Green', 'ירוק', 'أخضر', 'Verde', '緑', 'Зелёный', '綠色'],
  ['c_gold', 'Gold', 'זהב', 'ذهبي', 'Dorado', '金', 'Золотой', '金色'],
  ['c_silver', 'Silver', 'כסף', 'فضي', 'Plateado', '銀', 'Серебряный', '銀色'],
  ['c_bronze', 'Bronze', 'ארד', 'برونزي', 'Bronce', '銅', 'Бронзовый', '銅色'],
  ['c_purple', 'Purple', 'סגול', 'بنفسجي', 'Morado', '紫', 'Фиолетовый', '紫色'],
  ['c_blue', 'Blue', 'כחול', 'أزرق', 'Azul', '青', 'Синий', '藍色'],
  ['c_yellow', 'Yellow', 'צהוב', 'أصفر', 'Amarillo', '黄', 'Жёлтый', '黃色'],
  ['c_turquoise', 'Turquoise', 'טורקיז', 'فيروزي', 'Turquesa', 'ターコイズ', 'Бирюзовый', '青綠色'],
  ['c_orange', 'Orange', 'כתום', 'برتقالي', 'Naranja', 'オレンジ', 'Оранжевый', '橙色'],
  ['c_peach', 'Peach', 'אפרסק', 'خوخي', 'Melocotón', 'ピーチ', 'Персиковый', '桃色'],
]);
