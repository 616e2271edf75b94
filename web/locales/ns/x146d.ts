import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['lockResetDone', 'You are signed in again. Choose a new lock code.', 'נכנסת שוב לחשבון. אפשר לבחור קוד נעילה חדש.', 'سجّلت الدخول من جديد. اختر رمز قفل جديدًا.', 'Has vuelto a iniciar sesión. Elige un código de bloqueo nuevo.', '再びサインインしました。新しいロックコードを選んでください。', 'Вы снова вошли. Выберите новый код блокировки.', '你已重新登入。請設定新的鎖定密碼。'],
]);
