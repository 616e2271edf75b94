// Dividers that can be dragged.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['dragLine', 'Drag to resize', 'גררו לשינוי הגודל', 'اسحب لتغيير الحجم', 'Arrastra para cambiar el tamaño', 'ドラッグしてサイズを変更', 'Перетащите, чтобы изменить размер', '拖曳以調整大小'],
  ['notHere', 'This view is not available on this screen.', 'התצוגה הזו אינה זמינה במסך הזה.', 'هذا العرض غير متاح في هذه الشاشة.', 'Esta vista no está disponible en esta pantalla.', 'この表示はこの画面では使えません。', 'Этот вид недоступен на этом экране.', '此畫面無法使用這個檢視。'],
  ['openHere', 'Open here', 'פתיחה כאן', 'فتح هنا', 'Abrir aquí', 'ここで開く', 'Открыть здесь', '在此展開'],
  ['closeHere', 'Close here', 'סגירה כאן', 'إغلاق هنا', 'Cerrar aquí', 'ここで閉じる', 'Свернуть здесь', '在此收合'],
]);
