// Texts of the organizer's places (places).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['tree', 'Your places', 'המקומות שלך', 'أماكنك', 'Tus lugares', 'あなたの場所', 'Ваши места', '你的位置'],
  ['cashflow', 'Cash flow', 'תזרים', 'التدفق النقدي', 'Flujo de caja', 'キャッシュフロー', 'Денежный поток', '現金流'],
  ['deleteListBody', 'The list goes to the trash for 30 days.', 'הרשימה תעבור לסל המחזור ל־30 יום.', 'تنتقل القائمة إلى سلة المحذوفات لمدة 30 يومًا.', 'La lista va a la papelera durante 30 días.', 'リストは30日間ゴミ箱に保管されます。', 'Список попадёт в корзину на 30 дней.', '清單會移到垃圾桶保留 30 天。'],
  ['favourites', 'Favourites', 'מועדפים', 'المفضلة', 'Favoritos', 'お気に入り', 'Избранное', '最愛'],
  ['mail', 'Mail', 'דואר', 'البريد', 'Correo', 'メール', 'Почта', '郵件'],
  ['moveToFolder', 'Move to a folder', 'העברה לתיקייה', 'نقل إلى مجلد', 'Mover a una carpeta', 'フォルダーへ移動', 'Переместить в папку', '移到資料夾'],
  ['quickBar', 'Quick places', 'מקומות מהירים', 'الأماكن السريعة', 'Accesos rápidos', 'クイックアクセス', 'Быстрые места', '快捷位置'],
  ['recurring', 'Recurring lists', 'רשימות תזכורות חוזרות', 'قوائم التذكير المتكررة', 'Listas periódicas', '繰り返しリスト', 'Повторяющиеся списки', '重複清單'],
  ['reminders', 'Reminders', 'תזכורות', 'التذكيرات', 'Recordatorios', 'リマインダー', 'Напоминания', '提醒'],
  ['scanner', 'Scanner', 'סורק', 'الماسح الضوئي', 'Escáner', 'スキャナー', 'Сканер', '掃描器'],
  ['closeGuestBanner', 'Close the guest notice', 'סגירת ההודעה לאורחים', 'إغلاق تنبيه الضيف', 'Cerrar el aviso de invitado', 'ゲストのお知らせを閉じる', 'Закрыть уведомление для гостя', '關閉訪客提醒'],
  ['noColor', 'No colour', 'ללא צבע', 'بلا لون', 'Sin color', '色なし', 'Без цвета', '無顏色'],
]);
