import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    ['slogan2', 'Your life and work, in order.', 'החיים והעבודה שלך, מסודרים.', 'حياتك وعملك، بترتيب.', 'Tu vida y tu trabajo, en orden.', '暮らしも仕事も、すっきり整理。', 'Жизнь и работа — в порядке.', '生活與工作，井然有序。'],
    ['gateBody', 'Lists, tasks, reminders and documents in one place, on all your devices.', 'רשימות, משימות, תזכורות ומסמכים במקום אחד, בכל המכשירים שלך.', 'القوائم والمهام والتذكيرات والمستندات في مكان واحد، على جميع أجهزتك.', 'Listas, tareas, recordatorios y documentos en un solo lugar, en todos tus dispositivos.', 'リスト、タスク、リマインダー、書類をひとつの場所に。すべてのデバイスで。', 'Списки, задачи, напоминания и документы в одном месте, на всех ваших устройствах.', '清單、任務、提醒與文件集中一處，所有裝置同步。'],
    ['welcomeBody', 'Sign up with your e-mail to keep your data safe and see it on every device, or start as a guest and sign up later.', 'אפשר להירשם עם האימייל כדי לשמור על הנתונים ולראות אותם בכל מכשיר, או להתחיל כאורח ולהירשם אחר כך.', 'سجّل ببريدك الإلكتروني لتحفظ بياناتك وتراها على كل جهاز، أو ابدأ كضيف وسجّل لاحقًا.', 'Regístrate con tu correo para guardar tus datos y verlos en todos tus dispositivos, o empieza como invitado y regístrate más tarde.', 'メールで登録するとデータが守られ、どのデバイスでも見られます。ゲストとして始めて、後で登録することもできます。', 'Зарегистрируйтесь по почте, чтобы данные были в сохранности и на всех устройствах, или начните как гость и зарегистрируйтесь позже.', '用電子郵件註冊，資料就能安全保存並在每台裝置上看到；也可以先以訪客身分開始，之後再註冊。'],
    ['accountWhy', 'With an account your data is saved in the cloud and follows you to every device.', 'עם חשבון הנתונים נשמרים בענן ועוברים איתך לכל מכשיר.', 'مع الحساب تُحفظ بياناتك في السحابة وترافقك إلى كل جهاز.', 'Con una cuenta tus datos se guardan en la nube y te acompañan en todos tus dispositivos.', 'アカウントがあれば、データはクラウドに保存され、どのデバイスにも届きます。', 'С аккаунтом данные хранятся в облаке и доступны на всех устройствах.', '有了帳戶，你的資料會保存在雲端，並同步到每台裝置。'],
    ['guestAccountHint', 'You are using Tallora as a guest. Add your e-mail so your data is not lost and reaches your other devices.', 'אתה משתמש ב-Tallora כאורח. כדאי להוסיף אימייל כדי שהנתונים לא יאבדו ויגיעו למכשירים האחרים.', 'أنت تستخدم Tallora كضيف. أضف بريدك الإلكتروني حتى لا تضيع بياناتك وتصل إلى أجهزتك الأخرى.', 'Estás usando Tallora como invitado. Añade tu correo para no perder tus datos y tenerlos en tus otros dispositivos.', 'ゲストとして Tallora を使っています。データを失わず、ほかのデバイスでも使えるようにメールを追加しましょう。', 'Вы пользуетесь Tallora как гость. Добавьте почту, чтобы не потерять данные и видеть их на других устройствах.', '你正以訪客身分使用 Tallora。加入電子郵件，資料就不會遺失，也能同步到其他裝置。'],
    ['guestBanner', 'You are using Tallora as a guest. Sign up with your e-mail so your data is kept safe.', 'אתה משתמש ב-Tallora כאורח. כדאי להירשם עם האימייל כדי שהנתונים יישמרו בבטחה.', 'أنت تستخدم Tallora كضيف. سجّل ببريدك الإلكتروني لتبقى بياناتك في أمان.', 'Estás usando Tallora como invitado. Regístrate con tu correo para que tus datos queden a salvo.', 'ゲストとしてTalloraを使っています。データを守るためにメールで登録しましょう。', 'Вы пользуетесь Tallora как гость. Зарегистрируйтесь по почте, чтобы данные были в сохранности.', '你正以訪客身分使用 Tallora。用電子郵件註冊，資料才能妥善保存。'],
    ['linkedOk', 'Your e-mail is now linked: your data is kept in your account.', 'האימייל קושר לחשבון: הנתונים נשמרים בחשבון שלך.', 'تم ربط بريدك الإلكتروني: بياناتك محفوظة في حسابك.', 'Tu correo ya está vinculado: tus datos se guardan en tu cuenta.', 'メールが連携されました。データはアカウントに保存されます。', 'Почта привязана: данные сохраняются в вашем аккаунте.', '已連結你的電子郵件：資料會保存在你的帳戶中。'],
  ],
  {
    he: [
      ['guestAccountHint', 'את משתמשת ב-Tallora כאורחת. כדאי להוסיף אימייל כדי שהנתונים לא יאבדו ויגיעו למכשירים האחרים.'],
      ['guestBanner', 'את משתמשת ב-Tallora כאורחת. כדאי להירשם עם האימייל כדי שהנתונים יישמרו בבטחה.'],
    ],
    ar: [['guestBanner', 'أنتِ تستخدمين Tallora كضيفة. سجّلي ببريدك الإلكتروني لتبقى بياناتك في أمان.']],
    es: [
      ['guestAccountHint', 'Estás usando Tallora como invitada. Añade tu correo para no perder tus datos y tenerlos en tus otros dispositivos.'],
      ['guestBanner', 'Estás usando Tallora como invitada. Regístrate con tu correo para que tus datos queden a salvo.'],
    ],
  },
);
