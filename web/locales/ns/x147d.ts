// Dividers that can be dragged.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['dragLine', 'Drag to resize', 'גררו לשינוי הגודל', 'اسحب لتغيير الحجم', 'Arrastra para cambiar el tamaño', 'ドラッグしてサイズを変更', 'Перетащите, чтобы изменить размер', '拖曳以調整大小'],
  ['notHere', 'This view is not available on this screen.', 'התצוגה הזו אינה זמינה במסך הזה.', 'هذا العرض غير متاح في هذه الشاشة.', 'Esta vista no está disponible en esta pantalla.', 'この表示はこの画面では使えません。', 'Этот вид недоступен на этом экране.', '此畫面無法使用這個檢視。'],
  ['openHere', 'Open here', 'פתיחה כאן', 'فتح هنا', 'Abrir aquí', 'ここで開く', 'Открыть здесь', '在此展開'],
  ['closeHere', 'Close here', 'סגירה כאן', 'إغلاق هنا', 'Cerrar aquí', 'ここで閉じる', 'Свернуть здесь', '在此收合'],
  ["scrollPhone", "Scroll the whole page on a phone", "גלילת הדף כולו בטלפון", "تمرير الصفحة كاملة على الهاتف", "Desplazar toda la página en el teléfono", "スマートフォンではページ全体をスクロール", "Прокручивать всю страницу на телефоне", "手機上捲動整個頁面"],
  ["scrollTablet", "Scroll the whole page on a tablet or computer", "גלילת הדף כולו בטאבלט או במחשב", "تمرير الصفحة كاملة على الجهاز اللوحي أو الحاسوب", "Desplazar toda la página en la tableta o el ordenador", "タブレットやコンピューターではページ全体をスクロール", "Прокручивать всю страницу на планшете или компьютере", "平板或電腦上捲動整個頁面"],
  ["scrollHint", "Off: only the list scrolls and the header stays in place.", "כבוי: רק הרשימה נגללת והכותרת נשארת במקומה.", "عند الإيقاف: تُمرَّر القائمة وحدها ويبقى الرأس في مكانه.", "Desactivado: solo se desplaza la lista y la cabecera queda fija.", "オフ：リストだけがスクロールし、ヘッダーは固定されます。", "Выкл.: прокручивается только список, заголовок остаётся на месте.", "關閉：只捲動清單，標題列固定不動。"],
]);
