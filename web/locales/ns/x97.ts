import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Welcome', 'ברוכים הבאים', 'مرحبًا', 'Bienvenida', 'ようこそ', 'Добро пожаловать', '歡迎'],
  ['noPassword', 'There is no password to remember: you sign in with a link sent to your e-mail.', 'אין סיסמה לזכור: נכנסים עם קישור שנשלח לאימייל.', 'لا كلمة مرور لتتذكرها: تسجّل الدخول برابط يُرسل إلى بريدك الإلكتروني.', 'No hay contraseña que recordar: inicias sesión con un enlace que llega a tu correo.', '覚えるパスワードはありません。メールに届くリンクでサインインします。', 'Пароль запоминать не нужно: вход по ссылке, которая приходит на почту.', '不用記密碼：用寄到電子郵件的連結登入即可。'],
  ['privacyNote', 'Your data is yours: it is kept in your account and is never sold.', 'המידע שלך שייך לך: הוא נשמר בחשבון שלך ולעולם לא נמכר.', 'بياناتك ملكك: تُحفظ في حسابك ولا تُباع أبدًا.', 'Tus datos son tuyos: se guardan en tu cuenta y nunca se venden.', 'データはあなたのものです。アカウントに保存され、販売されることはありません。', 'Ваши данные принадлежат вам: они хранятся в аккаунте и никогда не продаются.', '你的資料屬於你：保存在你的帳戶中，絕不出售。'],
  ['privacyLink', 'Privacy policy', 'מדיניות הפרטיות', 'سياسة الخصوصية', 'Política de privacidad', 'プライバシーポリシー', 'Политика конфиденциальности', '隱私權政策'],
]);
