// Pins among the favourites: refusals of the pin menus.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
  ['short', 'Recent', 'אחרונים', 'الأخيرة', 'Recientes', '最近', 'Недавние', '最近'],
  ['title', 'History', 'היסטוריה', 'السجل', 'Historial', '履歴', 'История', '歷史記錄'],
  ['none', 'Nothing here yet.', 'עדיין אין כאן כלום.', 'لا شيء هنا بعد.', 'Aún no hay nada aquí.', 'まだ何もありません。', 'Здесь пока пусто.', '這裡還沒有內容。'],
  ['more', 'Show more', 'להציג עוד', 'عرض المزيد', 'Mostrar más', 'さらに表示', 'Показать ещё', '顯示更多'],
  ['pin', 'Pin to the top', 'הצמדה למעלה', 'تثبيت في الأعلى', 'Fijar arriba', '上部に固定', 'Закрепить вверху', '置頂'],
  ['unpin', 'Unpin', 'ביטול ההצמדה', 'إلغاء التثبيت', 'Desfijar', '固定を解除', 'Открепить', '取消置頂'],
  ['remove', 'Remove from history', 'הסרה מההיסטוריה', 'إزالة من السجل', 'Quitar del historial', '履歴から削除', 'Убрать из истории', '從歷史記錄移除'],
  ['clear', 'Clear history', 'ניקוי ההיסטוריה', 'مسح السجل', 'Borrar historial', '履歴を消去', 'Очистить историю', '清除歷史記錄'],
  ['clearTitle', 'Clear history?', 'לנקות את ההיסטוריה?', 'مسح السجل؟', '¿Borrar el historial?', '履歴を消去しますか?', 'Очистить историю?', '要清除歷史記錄嗎？'],
  ['clearBody', 'Items come back as you use them again.', 'פריטים יחזרו כשישתמשו בהם שוב.', 'تعود العناصر عند استخدامها مجددًا.', 'Los elementos vuelven cuando los usas de nuevo.', '項目は再び使うと戻ってきます。', 'Элементы вернутся, когда вы снова ими воспользуетесь.', '再次使用時項目會重新出現。'],
  ['clearConfirm', 'Clear', 'ניקוי', 'مسح', 'Borrar', '消去', 'Очистить', '清除'],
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
