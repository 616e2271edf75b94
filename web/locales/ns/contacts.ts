// Contact card notices.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  [
    'noClientsList',
    'This folder has no clients list to move the lead into.',
    'בתיקייה זו אין רשימת לקוחות להעביר אליה את הליד.',
    'لا توجد في هذا المجلد قائمة عملاء لنقل العميل المحتمل إليها.',
    'Esta carpeta no tiene una lista de clientes a la que pasar el cliente potencial.',
    'このフォルダーには見込み客を移す顧客リストがありません。',
    'В этой папке нет списка клиентов, куда можно перенести лид.',
    '此資料夾沒有可移入潛在客戶的客戶清單。',
  ],
  ['toClientDone', 'Moved to clients', 'הועבר ללקוחות', 'نُقل إلى العملاء', 'Pasado a clientes', '顧客に移しました', 'Перенесено в клиенты', '已移至客戶'],
  ["renameTitle", "Rename card", "שינוי שם הכרטיס", "إعادة تسمية البطاقة", "Cambiar nombre de la tarjeta", "カード名を変更", "Переименовать карточку", "重新命名卡片"],
  ['star', 'Add to favourites', 'הוספה למועדפים', 'إضافة إلى المفضلة', 'Añadir a favoritos', 'お気に入りに追加', 'Добавить в избранное', '加入最愛'],
  ['unstar', 'Remove from favourites', 'הסרה מהמועדפים', 'إزالة من المفضلة', 'Quitar de favoritos', 'お気に入りから外す', 'Убрать из избранного', '從最愛移除'],
  ['toClient', 'Make a client', 'הפיכה ללקוח', 'تحويل إلى عميل', 'Convertir en cliente', '顧客にする', 'Сделать клиентом', '轉為客戶'],
]);
