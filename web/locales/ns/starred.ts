// Favourites: refusals of the star menus.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
  ['title', 'Favourites', 'מועדפים', 'المفضلة', 'Favoritos', 'お気に入り', 'Избранное', '最愛'],
  ['lists', 'Lists', 'רשימות', 'القوائم', 'Listas', 'リスト', 'Списки', '清單'],
  ['cards', 'Cards', 'כרטיסים', 'البطاقات', 'Fichas', 'カード', 'Карточки', '卡片'],
  ['hint', 'Star a list, folder or card to find it here.', 'סימון רשימה, תיקייה או כרטיס בכוכב יציג אותם כאן.', 'ضع نجمة على قائمة أو مجلد أو بطاقة لتجدها هنا.', 'Marca con estrella una lista, carpeta o ficha para encontrarla aquí.', 'リスト、フォルダー、カードに星を付けるとここに表示されます。', 'Отметьте звёздочкой список, папку или карточку, чтобы найти их здесь.', '為清單、資料夾或卡片加上星號即可在此找到。'],
  ['empty', 'No favourites yet.', 'עדיין אין מועדפים.', 'لا توجد مفضلة بعد.', 'Aún no hay favoritos.', 'まだお気に入りはありません。', 'В избранном пока пусто.', '還沒有最愛。'],
  ['star', 'Add to favourites', 'הוספה למועדפים', 'إضافة إلى المفضلة', 'Añadir a favoritos', 'お気に入りに追加', 'Добавить в избранное', '加入最愛'],
  ['unstar', 'Remove from favourites', 'הסרה מהמועדפים', 'إزالة من المفضلة', 'Quitar de favoritos', 'お気に入りから削除', 'Убрать из избранного', '從最愛移除'],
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
  ],
  {
    ar: [['full', 'يمكنكِ الاحتفاظ بـ {{max}} من المفضلة على الأكثر. أزيلي واحدًا أولًا.']],
  },
);
