// Notification sounds.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["notifySound", "Notification sound", "צליל התראה", "صوت الإشعار", "Sonido de notificación", "通知音", "Звук уведомления", "通知音效"],
  ["notify1", "Soft bell", "פעמון רך", "جرس ناعم", "Campana suave", "やわらかいベル", "Мягкий звонок", "柔和鈴聲"],
  ["notify2", "Bright tone", "צליל בהיר", "نغمة صافية", "Tono claro", "明るい音", "Звонкий тон", "明亮音"],
  ["notify3", "Two notes", "שני צלילים", "نغمتان", "Dos notas", "2音", "Две ноты", "雙音"],
  ["notify4", "Pop", "פופ", "فرقعة", "Pop", "ポップ", "Щелчок", "啵聲"],
  ["notify5", "Rising tone", "צליל עולה", "نغمة صاعدة", "Tono ascendente", "上昇音", "Восходящий тон", "上揚音"],
  ["play", "Play", "השמעה", "تشغيل", "Reproducir", "再生", "Прослушать", "播放"],
]);
