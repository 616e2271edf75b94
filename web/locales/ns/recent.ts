// Pins among the favourites: refusals of the pin menus.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
  ['short', 'Recent', 'אחרונים', 'الأخيرة', 'Recientes', '最近', 'Недавние', '最近'],
    [
      'pinFull',
      'At most {{max}} favourites can be pinned. Unpin one first.',
      'אפשר להצמיד עד {{max}} מועדפים. יש לבטל קודם הצמדה של אחד מהם.',
      'يمكن تثبيت {{max}} من المفضلة على الأكثر. ألغِ تثبيت واحد أولًا.',
      'Se pueden fijar como máximo {{max}} favoritos. Desfija uno primero.',
      'ピン留めできるお気に入りは最大{{max}}件です。先にどれかのピン留めを外してください。',
      'Закрепить можно не больше {{max}} элементов. Сначала открепите один.',
      '最多可釘選 {{max}} 個最愛，請先取消釘選其中一個。',
    ],
  ],
  {
    ar: [['pinFull', 'يمكن تثبيت {{max}} من المفضلة على الأكثر. ألغي تثبيت واحد أولًا.']],
  },
);
