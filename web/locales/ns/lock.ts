// The app lock: the lock screen, the code dialog and the settings rows.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    ['title', 'Tallora is locked', 'Tallora נעולה', 'Tallora مقفل', 'Tallora está bloqueado', 'Tallora はロックされています', 'Tallora заблокирована', 'Tallora 已鎖定'],
    ['body', 'Type your code to open it.', 'יש להקליד את הקוד כדי לפתוח.', 'اكتب الرمز لفتحه.', 'Escribe tu código para abrirlo.', 'コードを入力して開いてください。', 'Введите код, чтобы открыть.', '輸入密碼即可開啟。'],
    ['wait', { one: 'Too many wrong codes. Try again in {{count}} second.', other: 'Too many wrong codes. Try again in {{count}} seconds.' }, { one: 'יותר מדי קודים שגויים. אפשר לנסות שוב בעוד שנייה.', other: 'יותר מדי קודים שגויים. אפשר לנסות שוב בעוד {{count}} שניות.' }, { one: 'رموز خاطئة كثيرة. حاول مجددًا بعد ثانية واحدة.', other: 'رموز خاطئة كثيرة. حاول مجددًا بعد {{count}} ث.' }, { one: 'Demasiados códigos incorrectos. Vuelve a intentarlo en {{count}} segundo.', other: 'Demasiados códigos incorrectos. Vuelve a intentarlo en {{count}} segundos.' }, { other: '間違ったコードが多すぎます。{{count}} 秒後にもう一度お試しください。' }, { one: 'Слишком много неверных кодов. Повторите через {{count}} с.', other: 'Слишком много неверных кодов. Повторите через {{count}} с.' }, { other: '錯誤密碼次數過多。請在 {{count}} 秒後再試。' }],
    ['open', 'Open', 'פתיחה', 'فتح', 'Abrir', '開く', 'Открыть', '開啟'],
    ['forgot', 'Forgot the code?', 'שכחת את הקוד?', 'نسيت الرمز؟', '¿Olvidaste el código?', 'コードを忘れた場合', 'Забыли код?', '忘記密碼？'],
    ['short', 'The code has {{min}} to {{max}} digits.', 'הקוד בן {{min}} עד {{max}} ספרות.', 'يتكون الرمز من {{min}} إلى {{max}} أرقام.', 'El código tiene de {{min}} a {{max}} cifras.', 'コードは {{min}}〜{{max}} 桁の数字です。', 'Код состоит из {{min}}–{{max}} цифр.', '密碼為 {{min}} 到 {{max}} 位數字。'],
    ['wrong', 'Wrong code. Try again.', 'קוד שגוי. אפשר לנסות שוב.', 'رمز خاطئ. حاول مرة أخرى.', 'Código incorrecto. Inténtalo de nuevo.', 'コードが違います。もう一度お試しください。', 'Неверный код. Попробуйте ещё раз.', '密碼錯誤，請再試一次。'],
    ['forgotTitle', 'Forgot the code', 'שכחת את הקוד', 'نسيان الرمز', 'Código olvidado', 'コードを忘れた', 'Забытый код', '忘記密碼'],
    ['forgotBody', 'Signing out removes the lock. Your data stays in your account; sign in again to get it back.', 'יציאה מהחשבון מסירה את הנעילה. הנתונים נשמרים בחשבון; כניסה מחדש תחזיר אותם.', 'تسجيل الخروج يزيل القفل. تبقى بياناتك في حسابك؛ سجّل الدخول مجددًا لاستعادتها.', 'Cerrar sesión quita el bloqueo. Tus datos se quedan en tu cuenta; vuelve a iniciar sesión para recuperarlos.', 'サインアウトするとロックが解除されます。データはアカウントに残り、再度サインインすると戻ります。', 'Выход из аккаунта снимает блокировку. Данные останутся в аккаунте; войдите снова, чтобы вернуть их.', '登出會移除鎖定。你的資料會保留在帳戶中，再次登入即可取回。'],
    ['cancel', 'Cancel', 'ביטול', 'إلغاء', 'Cancelar', 'キャンセル', 'Отмена', '取消'],
    ['forgotSignOut', 'Sign out', 'יציאה מהחשבון', 'تسجيل الخروج', 'Cerrar sesión', 'サインアウト', 'Выйти', '登出'],
    ['currentTitle', 'Current code', 'הקוד הנוכחי', 'الرمز الحالي', 'Código actual', '現在のコード', 'Текущий код', '目前的密碼'],
    ['newTitle', 'New code', 'קוד חדש', 'رمز جديد', 'Código nuevo', '新しいコード', 'Новый код', '新密碼'],
    ['newBody', 'Choose a code of {{min}} to {{max}} digits.', 'יש לבחור קוד בן {{min}} עד {{max}} ספרות.', 'اختر رمزًا من {{min}} إلى {{max}} أرقام.', 'Elige un código de {{min}} a {{max}} cifras.', '{{min}}〜{{max}} 桁の数字でコードを決めてください。', 'Придумайте код из {{min}}–{{max}} цифр.', '請設定 {{min}} 到 {{max}} 位數字的密碼。'],
    ['confirmTitle', 'Type the code again', 'הקלדת הקוד שוב', 'اكتب الرمز مرة أخرى', 'Escribe el código otra vez', 'もう一度コードを入力', 'Введите код ещё раз', '再次輸入密碼'],
    ['next', 'Next', 'הבא', 'التالي', 'Siguiente', '次へ', 'Далее', '下一步'],
    ['save', 'Save', 'שמירה', 'حفظ', 'Guardar', '保存', 'Сохранить', '儲存'],
    ['mismatch', 'The two codes differ. Choose the new code again.', 'שני הקודים שונים. יש לבחור שוב קוד חדש.', 'الرمزان مختلفان. اختر الرمز الجديد مرة أخرى.', 'Los dos códigos no coinciden. Elige de nuevo el código.', '2つのコードが一致しません。新しいコードをもう一度決めてください。', 'Коды не совпадают. Придумайте новый код ещё раз.', '兩次輸入的密碼不同，請重新設定。'],
    ['switch', 'Lock with a code', 'נעילה בקוד', 'القفل برمز', 'Bloquear con un código', 'コードでロック', 'Блокировка кодом', '以密碼鎖定'],
    ['switchHint', 'After three days without use, Tallora asks for your code before it shows anything.', 'אחרי שלושה ימים בלי שימוש, Tallora מבקשת את הקוד לפני שהיא מציגה משהו.', 'بعد ثلاثة أيام دون استخدام، يطلب Tallora الرمز قبل أن يعرض أي شيء.', 'Tras tres días sin uso, Tallora pide tu código antes de mostrar nada.', '3日間使わないと、Tallora は何かを表示する前にコードを求めます。', 'Если Tallora не использовали три дня, она попросит код, прежде чем что-то показать.', '三天未使用後，Tallora 會先要求輸入密碼才顯示內容。'],
    ['change', 'Change the code', 'שינוי הקוד', 'تغيير الرمز', 'Cambiar el código', 'コードを変更', 'Изменить код', '變更密碼'],
    ['setDone', 'The lock is on', 'הנעילה פעילה', 'القفل مفعّل', 'El bloqueo está activado', 'ロックをオンにしました', 'Блокировка включена', '已開啟鎖定'],
    ['offDone', 'The lock is off', 'הנעילה כבויה', 'القفل معطّل', 'El bloqueo está desactivado', 'ロックをオフにしました', 'Блокировка выключена', '已關閉鎖定'],
    ['changed', 'The code was changed', 'הקוד שונה', 'تم تغيير الرمز', 'El código se cambió', 'コードを変更しました', 'Код изменён', '密碼已變更'],
  ],
);
