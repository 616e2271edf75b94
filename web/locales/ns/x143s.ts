// Facts of a document: pages, lock, to whom it was sent.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['pages', { one: '{{count}} page', other: '{{count}} pages' }, { one: 'עמוד אחד', other: '{{count}} עמודים' }, { one: 'صفحة واحدة', other: 'الصفحات: {{count}}' }, { one: '{{count}} página', other: '{{count}} páginas' }, { other: '{{count}}ページ' }, { one: 'Страниц: {{count}}', other: 'Страниц: {{count}}' }, { other: '{{count}} 頁' }],
  ['lockedPdf', 'This PDF document is protected by a password and cannot be opened here.', 'מסמך ה־PDF הזה מוגן בסיסמה ואי אפשר לפתוח אותו כאן.', 'مستند PDF هذا محمي بكلمة مرور ولا يمكن فتحه هنا.', 'Este documento PDF está protegido con contraseña y no se puede abrir aquí.', 'このPDF文書はパスワードで保護されているため、ここでは開けません。', 'Этот документ PDF защищён паролем и не открывается здесь.', '這份 PDF 文件受密碼保護，無法在此開啟。'],
  ['shareLog', 'Sent to', 'נשלח אל', 'أُرسل إلى', 'Enviado a', '送信先', 'Кому отправлено', '已傳送給'],
  ['sentTo', '{{name}}, {{date}}', '{{name}}, {{date}}', '{{name}}، {{date}}', '{{name}}, {{date}}', '{{name}}、{{date}}', '{{name}}, {{date}}', '{{name}}，{{date}}'],
  ['sentOther', 'Not sent yet', 'עדיין לא נשלח', 'لم يُرسل بعد', 'Aún no enviado', 'まだ送信していません', 'Ещё не отправлено', '尚未傳送'],
]);
