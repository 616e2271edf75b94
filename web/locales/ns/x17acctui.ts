// The mini window's size and fold buttons.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['winBig', 'Full size', 'גודל מלא', 'الحجم الكامل', 'Tamaño completo', '元のサイズ', 'Полный размер', '完整大小'],
  ['winSmall', 'Small window', 'חלון קטן', 'نافذة صغيرة', 'Ventana pequeña', '小さいウィンドウ', 'Маленькое окно', '小視窗'],
  ['winDown', 'Fold down', 'מזעור', 'طي', 'Plegar', '折りたたむ', 'Свернуть', '收起'],
  ['winUp', 'Unfold', 'פתיחה', 'فتح', 'Desplegar', '展開する', 'Развернуть', '展開'],
]);
