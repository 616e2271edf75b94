// The brand header's title and its information popup.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['edition', 'Tallora Desktop', 'Tallora למחשב', 'Tallora لسطح المكتب', 'Tallora Escritorio', 'Tallora デスクトップ', 'Tallora для компьютера', 'Tallora 桌面版'],
  ['homeInfoTitle', 'About this screen', 'על המסך הזה', 'حول هذه الشاشة', 'Acerca de esta pantalla', 'この画面について', 'Об этом экране', '關於此畫面'],
  ['homeInfo', 'Move between Home, Drawers, Folders, Lists and Tasks with the navigation bar. Back and forward walk through the screens you have seen; undo and redo take back your last changes.', 'עוברים בין בית, מגירות, תיקיות, רשימות ומשימות בסרגל הניווט. חזרה וקדימה עוברים בין המסכים שכבר נפתחו; ביטול פעולה וביצוע חוזר מבטלים את השינויים האחרונים ומחזירים אותם.', 'تنقّل بين الرئيسية والأدراج والمجلدات والقوائم والمهام بشريط التنقل. يعيدك الرجوع والتقدم عبر الشاشات التي رأيتها، ويتراجع التراجع والإعادة عن آخر تغييراتك.', 'Muévete entre Inicio, Cajones, Carpetas, Listas y Tareas con la barra de navegación. Atrás y adelante recorren las pantallas que has visto; deshacer y rehacer revierten tus últimos cambios.', 'ナビゲーションバーでホーム・引き出し・フォルダー・リスト・タスクを移動できます。戻る・進むで表示した画面をたどり、元に戻す・やり直すで最近の変更を取り消せます。', 'Переходите между разделами «Главная», «Ящики», «Папки», «Списки» и «Задачи» с помощью панели навигации. Кнопки «Назад» и «Вперёд» ведут по просмотренным экранам, а «Отменить» и «Повторить» — по последним изменениям.', '使用導覽列在首頁、抽屜、資料夾、清單與任務之間切換。返回與前進可瀏覽看過的畫面；復原與重做可撤銷最近的變更。'],
]);
