import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['agree', 'By continuing you agree to the terms of use and the privacy policy.', 'המשך השימוש מהווה הסכמה לתנאי השימוש ולמדיניות הפרטיות.', 'بالمتابعة فإنك توافق على شروط الاستخدام وسياسة الخصوصية.', 'Al continuar aceptas las condiciones de uso y la política de privacidad.', '続けると、利用規約とプライバシーポリシーに同意したことになります。', 'Продолжая, вы соглашаетесь с условиями использования и политикой конфиденциальности.', '繼續即表示你同意使用條款與隱私權政策。'],
  ['privacy', 'Privacy policy', 'מדיניות הפרטיות', 'سياسة الخصوصية', 'Política de privacidad', 'プライバシーポリシー', 'Политика конфиденциальности', '隱私權政策'],
  ['terms', 'Terms of use', 'תנאי השימוש', 'شروط الاستخدام', 'Condiciones de uso', '利用規約', 'Условия использования', '使用條款'],
]);
