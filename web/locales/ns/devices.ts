import { defineTexts } from '../types';

export default defineTexts({
  en: { revoked: 'This device was signed out from another device.' },
  he: { revoked: 'המכשיר הזה נותק מהחשבון ממכשיר אחר.' },
  ar: { revoked: 'تم تسجيل خروج هذا الجهاز من جهاز آخر.' },
  es: { revoked: 'Se cerró la sesión de este dispositivo desde otro dispositivo.' },
  ja: { revoked: 'このデバイスは別のデバイスからサインアウトされました。' },
  ru: { revoked: 'Этот компьютер отключён от аккаунта с другого устройства.' },
  zh: { revoked: '此裝置已從另一台裝置登出。' },
});
