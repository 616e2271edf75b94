import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['saving', 'Saving…', 'שומר…', 'جارٍ الحفظ…', 'Guardando…', '保存中…', 'Сохранение…', '儲存中…'],
  ['error', 'Sync failed; it will try again', 'הסנכרון נכשל; ניסיון נוסף יתבצע', 'فشلت المزامنة؛ ستتم المحاولة مرة أخرى', 'La sincronización falló; se volverá a intentar', '同期に失敗しました。再試行します', 'Сбой синхронизации; будет новая попытка', '同步失敗，將再試一次'],
  ['offline', 'Offline: changes are saved on this computer', 'לא מחובר: השינויים נשמרים במחשב הזה', 'غير متصل: تُحفظ التغييرات على هذا الحاسوب', 'Sin conexión: los cambios se guardan en este ordenador', 'オフライン：変更はこのコンピューターに保存されます', 'Нет сети: изменения сохраняются на этом компьютере', '離線：變更會儲存在這台電腦上'],
  ['syncedAt', 'Synced {{time}}', 'סונכרן {{time}}', 'تمت المزامنة {{time}}', 'Sincronizado {{time}}', '{{time}} に同期済み', 'Синхронизировано {{time}}', '已於 {{time}} 同步'],
  ['synced', 'Synced', 'מסונכרן', 'تمت المزامنة', 'Sincronizado', '同期済み', 'Синхронизировано', '已同步'],
]);
