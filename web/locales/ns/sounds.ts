// Sound choices.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["title", "Sounds", "צלילים", "الأصوات", "Sonidos", "サウンド", "Звуки", "音效"],
  ["switch", "Sounds on", "צלילים פעילים", "تشغيل الأصوات", "Sonidos activados", "サウンドをオン", "Звуки включены", "開啟音效"],
  ["current", "Ding sound", "צליל הסימון", "صوت التنبيه", "Sonido de aviso", "完了音", "Звук отметки", "提示音"],
  ["names.marimba", "Marimba", "מרימבה", "ماريمبا", "Marimba", "マリンバ", "Маримба", "馬林巴"],
  ["names.crystal", "Crystal", "קריסטל", "كريستال", "Cristal", "クリスタル", "Хрусталь", "水晶"],
  ["names.chime", "Chime", "פעמון", "جرس", "Campanilla", "チャイム", "Колокольчик", "鐘聲"],
  ["names.double", "Double", "כפול", "مزدوج", "Doble", "ダブル", "Двойной", "雙響"],
  ["names.glass", "Glass", "זכוכית", "زجاج", "Vidrio", "グラス", "Стекло", "玻璃"],
]);
