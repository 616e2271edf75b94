// Load and save failure alerts. {{email}} is the support address from the settings.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    [
      'loadTitle',
      'Saved data could not be read',
      'לא ניתן היה לקרוא את הנתונים השמורים',
      'تعذّرت قراءة البيانات المحفوظة',
      'No se pudieron leer los datos guardados',
      '保存したデータを読み込めませんでした',
      'Не удалось прочитать сохранённые данные',
      '無法讀取已儲存的資料',
    ],
    [
      'loadBody',
      'We couldn’t read the data saved on this device. It has not been deleted. Close Tallora and open it again. If this keeps happening: {{email}}',
      'לא הצלחנו לקרוא את הנתונים השמורים במכשיר הזה. הם לא נמחקו. סגור את Tallora ופתח אותה שוב. אם זה חוזר: {{email}}',
      'لم نتمكن من قراءة البيانات المحفوظة على هذا الجهاز. لم تُحذف. أغلق Tallora وافتحه من جديد. إذا تكرر ذلك: {{email}}',
      'No pudimos leer los datos guardados en este dispositivo. No se han borrado. Cierra Tallora y vuelve a abrirlo. Si sigue pasando: {{email}}',
      'このデバイスに保存されたデータを読み込めませんでした。データは削除されていません。Tallora を閉じて、もう一度開いてください。繰り返し起きる場合：{{email}}',
      'Не удалось прочитать данные, сохранённые на этом устройстве. Они не удалены. Закройте Tallora и откройте снова. Если это повторяется: {{email}}',
      '無法讀取此裝置上儲存的資料。資料並未刪除。請關閉 Tallora 再重新開啟。若持續發生：{{email}}',
    ],
    ['saveTitle', 'Changes not saved', 'השינויים לא נשמרו', 'لم تُحفظ التغييرات', 'Cambios sin guardar', '変更を保存できませんでした', 'Изменения не сохранены', '變更未儲存'],
    [
      'saveBody',
      'We couldn’t save your latest changes on this device. There may not be enough free space. Tallora will keep trying – please free up space before closing it.',
      'לא הצלחנו לשמור את השינויים האחרונים במכשיר הזה. ייתכן שאין מספיק מקום פנוי. Tallora תמשיך לנסות – פנה מקום לפני שתסגור אותה.',
      'لم نتمكن من حفظ آخر تغييراتك على هذا الجهاز. ربما لا توجد مساحة فارغة كافية. سيواصل Tallora المحاولة – يُرجى إخلاء بعض المساحة قبل إغلاقه.',
      'No pudimos guardar tus últimos cambios en este dispositivo. Puede que no haya suficiente espacio libre. Tallora seguirá intentándolo: libera espacio antes de cerrarlo.',
      'このデバイスに最新の変更を保存できませんでした。空き容量が足りない可能性があります。Tallora は保存を試み続けます。閉じる前に空き容量を増やしてください。',
      'Не удалось сохранить последние изменения на этом устройстве. Возможно, не хватает свободного места. Tallora продолжит попытки — освободите место, прежде чем закрывать программу.',
      '無法在此裝置上儲存你最近的變更。可用空間可能不足。Tallora 會持續重試，請在關閉前釋出空間。',
    ],
  ],
  {
    he: [
      ['loadBody', 'לא הצלחנו לקרוא את הנתונים השמורים במכשיר הזה. הם לא נמחקו. סגרי את Tallora ופתחי אותה שוב. אם זה חוזר: {{email}}'],
      ['saveBody', 'לא הצלחנו לשמור את השינויים האחרונים במכשיר הזה. ייתכן שאין מספיק מקום פנוי. Tallora תמשיך לנסות – פני מקום לפני שתסגרי אותה.'],
    ],
    ar: [['loadBody', 'لم نتمكن من قراءة البيانات المحفوظة على هذا الجهاز. لم تُحذف. أغلقي Tallora وافتحيه من جديد. إذا تكرر ذلك: {{email}}']],
  },
);
