// Favourites: refusals of the star menus.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    [
      'full',
      'You can keep at most {{max}} favourites. Remove one first.',
      'אפשר לשמור עד {{max}} מועדפים. יש להסיר אחד מהם קודם.',
      'يمكنك الاحتفاظ بـ {{max}} من المفضلة على الأكثر. أزل واحدًا أولًا.',
      'Puedes tener como máximo {{max}} favoritos. Quita uno primero.',
      'お気に入りは最大{{max}}件です。先にどれかを外してください。',
      'В избранном может быть не больше {{max}} элементов. Сначала уберите один.',
      '最愛最多 {{max}} 項，請先移除一項。',
    ],
    ["star", "Add to favourites", "הוספה למועדפים", "إضافة إلى المفضلة", "Añadir a favoritos", "お気に入りに追加", "В избранное", "加入最愛"],
    ["unstar", "Remove from favourites", "הסרה מהמועדפים", "إزالة من المفضلة", "Quitar de favoritos", "お気に入りから外す", "Убрать из избранного", "從最愛移除"],
  ],
  {
    ar: [['full', 'يمكنكِ الاحتفاظ بـ {{max}} من المفضلة على الأكثر. أزيلي واحدًا أولًا.']],
  },
);
