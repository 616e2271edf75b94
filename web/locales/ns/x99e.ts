// Confirmations when leaving a share.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  [
    'lastLeaveBody',
    'You are the only member of “{{title}}”. If you leave, the sharing ends; the items stay on this device.',
    'אתה החבר היחיד ב„{{title}}”. אם תעזוב, השיתוף יסתיים; הפריטים יישארו במכשיר הזה.',
    'أنت العضو الوحيد في «{{title}}». إذا غادرت، تنتهي المشاركة؛ تبقى العناصر على هذا الجهاز.',
    'Eres el único miembro de «{{title}}». Si sales, se deja de compartir; los elementos se quedan en este dispositivo.',
    '「{{title}}」のメンバーはあなただけです。退出すると共有が終了します。項目はこのデバイスに残ります。',
    'Кроме вас, в «{{title}}» никого нет. Если вы выйдете, совместный доступ закончится; всё останется на этом устройстве.',
    '你是「{{title}}」唯一的成員。離開後共用將結束；項目會保留在此裝置上。',
  ],
  [
    'ownerLeaveBody',
    'You shared “{{title}}”. If you leave, {{name}} becomes its owner; the items stay on this device.',
    'שיתפת את „{{title}}”. אם תעזוב, הבעלות תעבור אל {{name}}; הפריטים יישארו במכשיר הזה.',
    'لقد شاركت «{{title}}». إذا غادرت، تنتقل الملكية إلى {{name}}؛ تبقى العناصر على هذا الجهاز.',
    'Compartiste «{{title}}». Si sales, la propiedad pasa a {{name}}; los elementos se quedan en este dispositivo.',
    '「{{title}}」はあなたが共有しました。退出すると、{{name}}さんがオーナーになります。項目はこのデバイスに残ります。',
    'Вы поделились «{{title}}». Если вы выйдете, владельцем станет {{name}}; всё останется на этом устройстве.',
    '「{{title}}」是你共用的。離開後，{{name}} 將成為擁有者；項目會保留在此裝置上。',
  ],
  ['days30Title', '30 days to change your mind', '30 יום להתחרט', '30 يومًا للتراجع', '30 días para cambiar de idea', '取り消せるのは30日間', '30 дней, чтобы передумать', '30 天內可以反悔'],
  ['days30Body', 'The account is kept for 30 days. Signing in again with the same address within that time brings everything back. After 30 days it is gone for good.', 'החשבון נשמר 30 יום. כניסה מחדש עם אותה כתובת בתוך הזמן הזה מחזירה הכול. אחרי 30 יום הוא נמחק לצמיתות.', 'يُحفظ الحساب 30 يومًا. تسجيل الدخول مجددًا بالعنوان نفسه خلال هذه المدة يعيد كل شيء. بعد 30 يومًا يُحذف نهائيًا.', 'La cuenta se guarda 30 días. Si vuelves a iniciar sesión con la misma dirección en ese tiempo, todo vuelve. Pasados 30 días se elimina para siempre.', 'アカウントは30日間保管されます。その間に同じアドレスでサインインするとすべて戻ります。30日を過ぎると完全に削除されます。', 'Аккаунт хранится 30 дней. Если за это время снова войти с тем же адресом, всё вернётся. Через 30 дней он удаляется навсегда.', '帳戶會保留 30 天。在這段期間用同一個地址再次登入，一切都會恢復。30 天後就會永久刪除。'],
  ['understood', 'I understand', 'הבנתי', 'فهمت', 'Lo entiendo', '理解しました', 'Понятно', '我了解'],
  ['confirm', 'Confirm', 'אישור', 'تأكيد', 'Confirmar', '確認', 'Подтвердить', '確認'],
  ['deleteBody2', 'This is the last question. The account is signed out on all your devices.', 'זאת השאלה האחרונה. החשבון ינותק בכל המכשירים.', 'هذا آخر سؤال. سيُسجَّل خروج الحساب على كل أجهزتك.', 'Es la última pregunta. Se cerrará la sesión de la cuenta en todos tus dispositivos.', 'これが最後の確認です。すべてのデバイスでサインアウトされます。', 'Это последний вопрос. Аккаунт выйдет на всех ваших устройствах.', '這是最後一次確認。所有裝置上的帳戶都會登出。'],
  ['deletedTitle', 'Account deleted', 'החשבון נמחק', 'تم حذف الحساب', 'Cuenta eliminada', 'アカウントを削除しました', 'Аккаунт удалён', '帳戶已刪除'],
  ['deletedBody', 'Your account was deleted. Sign in again within 30 days to get it back.', 'החשבון נמחק. כניסה מחדש בתוך 30 יום תחזיר אותו.', 'تم حذف حسابك. سجّل الدخول خلال 30 يومًا لاستعادته.', 'Tu cuenta se eliminó. Inicia sesión en 30 días para recuperarla.', 'アカウントを削除しました。30日以内にサインインすると戻せます。', 'Аккаунт удалён. Войдите в течение 30 дней, чтобы вернуть его.', '你的帳戶已刪除。30 天內再次登入即可恢復。'],
  ['restoredTitle', 'Welcome back', 'ברוך שובך', 'مرحبًا بعودتك', 'Te damos la bienvenida de nuevo', 'おかえりなさい', 'С возвращением', '歡迎回來'],
  ['restoredBody', 'Your account was going to be deleted. Signing in brought it back with all its data.', 'החשבון עמד להימחק. הכניסה החזירה אותו עם כל הנתונים.', 'كان حسابك على وشك الحذف. أعاده تسجيل الدخول بكل بياناته.', 'Tu cuenta se iba a eliminar. Al iniciar sesión volvió con todos sus datos.', 'アカウントは削除される予定でした。サインインしたのですべてのデータとともに戻りました。', 'Аккаунт должен был быть удалён. Вход вернул его со всеми данными.', '你的帳戶原本即將刪除。登入後已連同所有資料一起恢復。'],
], {
  he: [
    ['lastLeaveBody', 'את החברה היחידה ב„{{title}}”. אם תעזבי, השיתוף יסתיים; הפריטים יישארו במכשיר הזה.'],
    ['ownerLeaveBody', 'שיתפת את „{{title}}”. אם תעזבי, הבעלות תעבור אל {{name}}; הפריטים יישארו במכשיר הזה.'],
    ['restoredTitle', 'ברוכה השבה'],
  ],
  ar: [
    ['lastLeaveBody', 'أنتِ العضوة الوحيدة في «{{title}}». إذا غادرتِ، تنتهي المشاركة؛ تبقى العناصر على هذا الجهاز.'],
    ['ownerLeaveBody', 'لقد شاركتِ «{{title}}». إذا غادرتِ، تنتقل الملكية إلى {{name}}؛ تبقى العناصر على هذا الجهاز.'],
    ['restoredTitle', 'مرحبًا بعودتكِ'],
  ],
  es: [
    ['lastLeaveBody', 'Eres la única miembro de «{{title}}». Si sales, se deja de compartir; los elementos se quedan en este dispositivo.'],
  ],
});
