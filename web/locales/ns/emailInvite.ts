// Invitations sent to an e-mail address.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    ['field', 'E-mail address', 'כתובת דוא״ל', 'عنوان البريد الإلكتروني', 'Correo electrónico', 'メールアドレス', 'Адрес эл. почты', '電子郵件地址'],
    ['send', 'Send invitation', 'שליחת הזמנה', 'إرسال الدعوة', 'Enviar invitación', '招待を送信', 'Отправить приглашение', '傳送邀請'],
    ['badEmail', 'This e-mail address doesn’t look right.', 'כתובת הדוא״ל הזו לא נראית תקינה.', 'يبدو أن عنوان البريد هذا غير صحيح.', 'Esta dirección de correo no parece correcta.', 'このメールアドレスは正しくないようです。', 'Этот адрес эл. почты выглядит неверно.', '此電子郵件地址似乎不正確。'],
    ['already', 'This address already has access.', 'לכתובת הזו כבר יש גישה.', 'هذا العنوان لديه وصول بالفعل.', 'Esta dirección ya tiene acceso.', 'このアドレスにはすでにアクセス権があります。', 'У этого адреса уже есть доступ.', '此地址已有存取權。'],
    ['sent', 'Invitation sent', 'ההזמנה נשלחה', 'تم إرسال الدعوة', 'Invitación enviada', '招待を送信しました', 'Приглашение отправлено', '已傳送邀請'],
    ['row', '{{email}} · {{role}} · until {{date}}', '{{email}} · {{role}} · עד {{date}}', '{{email}} · {{role}} · حتى {{date}}', '{{email}} · {{role}} · hasta {{date}}', '{{email}}・{{role}}・{{date}} まで', '{{email}} · {{role}} · до {{date}}', '{{email}} · {{role}} · 至 {{date}}'],
    ['declinedMark', 'declined', 'נדחתה', 'مرفوضة', 'rechazada', '辞退済み', 'отклонено', '已拒絕'],
    ['accept', 'Accept', 'אישור', 'قبول', 'Aceptar', '承諾', 'Принять', '接受'],
    ['decline', 'Decline', 'דחייה', 'رفض', 'Rechazar', '辞退', 'Отклонить', '拒絕'],
    ['failed', 'That didn’t work. Try again.', 'זה לא הצליח. כדאי לנסות שוב.', 'لم ينجح ذلك. حاول مرة أخرى.', 'No ha funcionado. Inténtalo de nuevo.', 'うまくいきませんでした。もう一度お試しください。', 'Не получилось. Попробуйте ещё раз.', '未能完成，請再試一次。'],
    ['title', 'Invitations for you', 'הזמנות בשבילך', 'دعوات لك', 'Invitaciones para ti', 'あなたへの招待', 'Приглашения для вас', '給你的邀請'],
  ],
  { ar: [['failed', 'لم ينجح ذلك. حاولي مرة أخرى.']] },
);
