// Cash flow, not yet offered.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['cashflow', 'Cash flow', 'תזרים מזומנים', 'التدفق النقدي', 'Flujo de caja', 'キャッシュフロー', 'Денежный поток', '現金流'],
  ['cashflowSoon', 'Cash flow is coming in a later version.', 'תזרים המזומנים יגיע בגרסה מאוחרת יותר.', 'سيتوفر التدفق النقدي في إصدار لاحق.', 'El flujo de caja llegará en una versión posterior.', 'キャッシュフローは今後のバージョンで追加されます。', 'Денежный поток появится в одной из следующих версий.', '現金流將在之後的版本推出。'],
  ['files', 'Instant Files', 'Instant Files', 'Instant Files', 'Instant Files', 'Instant Files', 'Instant Files', 'Instant Files'],
  ['mailSoon', 'Mail is coming soon.', 'דואר יגיע בקרוב.', 'البريد قادم قريبًا.', 'El correo llegará pronto.', 'メールは近日対応予定です。', 'Почта скоро появится.', '郵件即將推出。'],
  ['scannerSoon', 'The scanner is coming soon.', 'הסורק יגיע בקרוב.', 'الماسح الضوئي قادم قريبًا.', 'El escáner llegará pronto.', 'スキャナーは近日対応予定です。', 'Сканер скоро появится.', '掃描器即將推出。'],
]);
