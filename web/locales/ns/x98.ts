import { fromRows } from '../types';

export default fromRows([
  ['startGuest', 'Start as guest', 'התחלה כאורח', 'البدء كضيف', 'Empezar como invitado', 'ゲストとして始める', 'Начать как гость', '以訪客身分開始'],
  ['welcomeLater', 'You can sign up with your e-mail later.', 'אפשר להירשם עם האימייל גם אחר כך.', 'يمكنك التسجيل ببريدك الإلكتروني لاحقًا.', 'Puedes registrarte con tu correo más tarde.', 'メールでの登録は後からでもできます。', 'Зарегистрироваться по почте можно позже.', '之後也可以用電子郵件註冊。'],
  ['signUpEmail', 'Sign up with e-mail', 'הרשמה עם אימייל', 'التسجيل بالبريد الإلكتروني', 'Registrarse con correo', 'メールで登録', 'Регистрация по почте', '用電子郵件註冊'],
  ['guestLabel', 'Guest account', 'חשבון אורח', 'حساب ضيف', 'Cuenta de invitado', 'ゲストアカウント', 'Гостевой аккаунт', '訪客帳戶'],
  ['guestErrTitle', 'Guest start is not available', 'אי אפשר להתחיל כאורח', 'البدء كضيف غير متاح', 'No se puede empezar como invitado', 'ゲストとして始められません', 'Гостевой вход недоступен', '無法以訪客身分開始'],
  ['guestErrBody', 'Please sign up with your e-mail address instead.', 'אפשר להירשם עם כתובת אימייל במקום זאת.', 'يرجى التسجيل بعنوان بريدك الإلكتروني بدلًا من ذلك.', 'Regístrate con tu dirección de correo en su lugar.', '代わりにメールアドレスで登録してください。', 'Вместо этого зарегистрируйтесь по адресу почты.', '請改用電子郵件地址註冊。'],
  ['guestWarnTitle', 'You are a guest', 'זהו חשבון אורח', 'أنت ضيف', 'Estás como invitado', 'ゲストとして利用中です', 'Вы гость', '你目前是訪客'],
  ['guestWarn_signOut', 'A guest who signs out cannot come back to this data. Sign up with your e-mail first to keep it.', 'אורח שיוצא מהחשבון לא יוכל לחזור לנתונים האלה. כדי לשמור אותם, כדאי להירשם קודם עם אימייל.', 'الضيف الذي يسجّل الخروج لا يمكنه العودة إلى هذه البيانات. سجّل ببريدك الإلكتروني أولًا للاحتفاظ بها.', 'Si un invitado cierra la sesión, no puede volver a estos datos. Regístrate antes con tu correo para conservarlos.', 'ゲストがサインアウトすると、このデータには戻れません。残すには先にメールで登録してください。', 'Гость, который выходит, больше не вернётся к этим данным. Чтобы сохранить их, сначала зарегистрируйтесь по почте.', '訪客登出後就無法再回到這些資料。若要保留，請先用電子郵件註冊。'],
  ['guestWarn_delete', 'This guest account and its data will be deleted for good.', 'חשבון האורח והנתונים שלו יימחקו לצמיתות.', 'سيُحذف حساب الضيف هذا وبياناته نهائيًا.', 'Esta cuenta de invitado y sus datos se eliminarán para siempre.', 'このゲストアカウントとデータは完全に削除されます。', 'Этот гостевой аккаунт и его данные будут удалены навсегда.', '此訪客帳戶及其資料將被永久刪除。'],
  ['guestWarn_reset', 'A guest has no copy of this data anywhere else. Sign up with your e-mail first to keep it.', 'לאורח אין עותק של הנתונים האלה במקום אחר. כדי לשמור אותם, כדאי להירשם קודם עם אימייל.', 'ليس لدى الضيف نسخة من هذه البيانات في أي مكان آخر. سجّل ببريدك الإلكتروني أولًا للاحتفاظ بها.', 'Un invitado no tiene copia de estos datos en ningún otro lugar. Regístrate antes con tu correo para conservarlos.', 'ゲストにはこのデータのコピーがほかにありません。残すには先にメールで登録してください。', 'У гостя нет копии этих данных где-либо ещё. Чтобы сохранить их, сначала зарегистрируйтесь по почте.', '訪客在別處沒有這些資料的副本。若要保留，請先用電子郵件註冊。'],
  ['guestWarnContinue', 'Continue anyway', 'להמשיך בכל זאת', 'المتابعة على أي حال', 'Continuar de todos modos', 'このまま続ける', 'Всё равно продолжить', '仍要繼續'],
  ['emailTakenTitle', 'This address has an account', 'לכתובת הזאת יש חשבון', 'لهذا العنوان حساب', 'Esta dirección ya tiene cuenta', 'このアドレスにはアカウントがあります', 'У этого адреса есть аккаунт', '此地址已有帳戶'],
  ['emailTakenBody', '{{email}} already has a Tallora account. Sign in to it (the guest data stays saved on this computer), or stay a guest.', 'ל-{{email}} כבר יש חשבון Tallora. אפשר להיכנס אליו (נתוני האורח יישמרו במחשב הזה) או להישאר אורח.', 'لدى {{email}} حساب Tallora بالفعل. سجّل الدخول إليه (تبقى بيانات الضيف محفوظة على هذا الحاسوب) أو ابقَ ضيفًا.', '{{email}} ya tiene una cuenta de Tallora. Inicia sesión en ella (los datos del invitado se guardan en este ordenador) o sigue como invitado.', '{{email}} にはすでに Tallora のアカウントがあります。そのアカウントにサインインする（ゲストのデータはこのコンピューターに保存されます）か、ゲストのまま続けます。', 'У {{email}} уже есть аккаунт Tallora. Войдите в него (данные гостя сохранятся на этом компьютере) или останьтесь гостем.', '{{email}} 已有 Tallora 帳戶。你可以登入該帳戶（訪客資料會保存在這台電腦上），或繼續以訪客身分使用。'],
  ['emailTakenStay', 'Stay a guest', 'להישאר אורח', 'البقاء ضيفًا', 'Seguir como invitado', 'ゲストのまま', 'Остаться гостем', '繼續當訪客'],
  ['emailTakenSignIn', 'Sign in to that account', 'כניסה לחשבון הזה', 'تسجيل الدخول إلى ذلك الحساب', 'Iniciar sesión en esa cuenta', 'そのアカウントにサインイン', 'Войти в тот аккаунт', '登入該帳戶'],
  ['updateRow', 'Update app', 'עדכון האפליקציה', 'تحديث التطبيق', 'Actualizar la aplicación', 'アプリをアップデート', 'Обновить приложение', '更新應用程式'],
  ['upToDate', 'Your version is up to date', 'הגרסה שלך מעודכנת', 'إصدارك محدَّث', 'Tu versión está al día', 'お使いのバージョンは最新です', 'У вас последняя версия', '你的版本已是最新'],
  // key, en, he, ar, es, ja, ru, zh
  ['gotIt', 'Got it', 'הבנתי', 'فهمت', 'Entendido', 'わかりました', 'Понятно', '知道了'],
  ['recurInTitle', 'The list’s reminder settings', 'הגדרות התזכורת של הרשימה', 'إعدادات تذكير القائمة', 'Los ajustes de recordatorio de la lista', 'リストのリマインダー設定', 'Настройки напоминаний списка', '清單的提醒設定'],
  [
    'recurInBody',
    'The task now has the recurring reminder list’s reminder settings.',
    'למשימה יש עכשיו את הגדרות התזכורת של רשימת התזכורות החוזרות.',
    'أصبحت للمهمة الآن إعدادات تذكير قائمة التذكيرات المتكررة.',
    'La tarea tiene ahora los ajustes de recordatorio de la lista de recordatorios periódicos.',
    'このタスクには、繰り返しリマインダーリストのリマインダー設定が適用されました。',
    'Теперь у задачи настройки напоминаний списка повторяющихся напоминаний.',
    '此任務現在套用週期提醒清單的提醒設定。',
  ],
], {
  he: [
    ['startGuest', 'התחלה כאורחת'],
    ['emailTakenStay', 'להישאר אורחת'],
    ['emailTakenBody', 'ל-{{email}} כבר יש חשבון Tallora. אפשר להיכנס אליו (נתוני האורחת יישמרו במחשב הזה) או להישאר אורחת.'],
  ],
  ar: [
    ['startGuest', 'البدء كضيفة'],
    ['guestWarnTitle', 'أنتِ ضيفة'],
    ['emailTakenStay', 'البقاء ضيفة'],
  ],
  es: [
    ['startGuest', 'Empezar como invitada'],
    ['guestWarnTitle', 'Estás como invitada'],
    ['emailTakenStay', 'Seguir como invitada'],
  ],
});
