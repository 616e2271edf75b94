<<<<<<< HEAD
// Texts of the organizer's places (x134a).
=======
// Cash flow, not yet offered.
>>>>>>> main
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
<<<<<<< HEAD
  ['files', 'Instant Files', 'Instant Files', 'Instant Files', 'Instant Files', 'Instant Files', 'Instant Files', 'Instant Files'],
  ['mailSoon', 'Mail is coming soon.', 'דואר יגיע בקרוב.', 'البريد قادم قريبًا.', 'El correo llegará pronto.', 'メールは近日対応予定です。', 'Почта скоро появится.', '郵件即將推出。'],
  ['cashflowSoon', 'Cash flow is coming soon.', 'תזרים יגיע בקרוב.', 'التدفق النقدي قادم قريبًا.', 'El flujo de caja llegará pronto.', 'キャッシュフローは近日対応予定です。', 'Денежный поток скоро появится.', '現金流即將推出。'],
  ['scannerSoon', 'The scanner is coming soon.', 'הסורק יגיע בקרוב.', 'الماسح الضوئي قادم قريبًا.', 'El escáner llegará pronto.', 'スキャナーは近日対応予定です。', 'Сканер скоро появится.', '掃描器即將推出。'],
=======
  ['cashflow', 'Cash flow', 'תזרים מזומנים', 'التدفق النقدي', 'Flujo de caja', 'キャッシュフロー', 'Денежный поток', '現金流'],
  ['cashflowSoon', 'Cash flow is coming in a later version.', 'תזרים המזומנים יגיע בגרסה מאוחרת יותר.', 'سيتوفر التدفق النقدي في إصدار لاحق.', 'El flujo de caja llegará en una versión posterior.', 'キャッシュフローは今後のバージョンで追加されます。', 'Денежный поток появится в одной из следующих версий.', '現金流將在之後的版本推出。'],
>>>>>>> main
]);
