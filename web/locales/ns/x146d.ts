// A forgotten lock code: the reset link by e-mail.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['lockClose', 'Clear', 'ניקוי', 'مسح', 'Borrar', 'クリア', 'Очистить', '清除'],
  ['lockMailBody', 'We can send a sign-in link to {{email}}. Opening it on this computer removes the code so you can choose a new one.', 'אפשר לשלוח קישור כניסה אל {{email}}. פתיחתו במחשב הזה מסירה את הקוד, ואז אפשר לבחור קוד חדש.', 'يمكننا إرسال رابط تسجيل الدخول إلى {{email}}. فتحه على هذا الحاسوب يزيل الرمز لتختار رمزًا جديدًا.', 'Podemos enviar un enlace de inicio de sesión a {{email}}. Al abrirlo en este ordenador se quita el código y puedes elegir otro.', '{{email}} にサインインリンクを送信できます。このコンピューターで開くとコードが解除され、新しいコードを決められます。', 'Мы можем отправить ссылку для входа на {{email}}. Если открыть её на этом компьютере, код снимется и можно будет выбрать новый.', '我們可以將登入連結寄到 {{email}}。在這台電腦上開啟後會移除密碼，讓你設定新的密碼。'],
  ['lockSignOutInstead', 'Sign out instead', 'יציאה מהחשבון במקום', 'تسجيل الخروج بدلًا من ذلك', 'Cerrar sesión en su lugar', '代わりにサインアウト', 'Лучше выйти', '改為登出'],
  ['lockSendMail', 'Send the link', 'שליחת הקישור', 'إرسال الرابط', 'Enviar el enlace', 'リンクを送信', 'Отправить ссылку', '寄送連結'],
  ['lockSentTitle', 'Link sent', 'הקישור נשלח', 'تم إرسال الرابط', 'Enlace enviado', 'リンクを送信しました', 'Ссылка отправлена', '已寄出連結'],
  ['lockSentBody', 'We sent a sign-in link to {{email}}. Open it on this computer to remove the code.', 'שלחנו קישור כניסה אל {{email}}. יש לפתוח אותו במחשב הזה כדי להסיר את הקוד.', 'أرسلنا رابط تسجيل الدخول إلى {{email}}. افتحه على هذا الحاسوب لإزالة الرمز.', 'Enviamos un enlace de inicio de sesión a {{email}}. Ábrelo en este ordenador para quitar el código.', '{{email}} にサインインリンクを送信しました。このコンピューターで開くとコードが解除されます。', 'Мы отправили ссылку для входа на {{email}}. Откройте её на этом компьютере, чтобы снять код.', '我們已將登入連結寄到 {{email}}。請在這台電腦上開啟以移除密碼。'],
  ['lockSendErr', 'The link could not be sent. Check the connection and try again.', 'לא ניתן היה לשלוח את הקישור. יש לבדוק את החיבור ולנסות שוב.', 'تعذّر إرسال الرابط. تحقق من الاتصال وحاول مرة أخرى.', 'No se pudo enviar el enlace. Comprueba la conexión e inténtalo de nuevo.', 'リンクを送信できませんでした。接続を確認してもう一度お試しください。', 'Не удалось отправить ссылку. Проверьте подключение и попробуйте снова.', '無法寄出連結。請檢查連線後再試一次。'],
  ['lockResetDone', 'You are signed in again. Choose a new lock code.', 'נכנסת שוב לחשבון. אפשר לבחור קוד נעילה חדש.', 'سجّلت الدخول من جديد. اختر رمز قفل جديدًا.', 'Has vuelto a iniciar sesión. Elige un código de bloqueo nuevo.', '再びサインインしました。新しいロックコードを選んでください。', 'Вы снова вошли. Выберите новый код блокировки.', '你已重新登入。請設定新的鎖定密碼。'],
]);
