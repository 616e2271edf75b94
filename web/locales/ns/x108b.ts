// Favourites grouped by colour.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["colorGroup", "Group favourites by colour", "קיבוץ המועדפים לפי צבע", "تجميع المفضلة حسب اللون", "Agrupar favoritos por color", "お気に入りを色でまとめる", "Группировать избранное по цвету", "依顏色分組我的最愛"],
]);
