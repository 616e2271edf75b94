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
  ["pause", "Pause", "השהיה", "إيقاف مؤقت", "Pausa", "一時停止", "Пауза", "暫停"],
  ["resume", "Resume", "המשך", "متابعة", "Reanudar", "再開", "Продолжить", "繼續"],
  ["stop", "Stop and save", "עצירה ושמירה", "إيقاف وحفظ", "Detener y guardar", "停止して保存", "Остановить и сохранить", "停止並儲存"],
  ["startRec", "New recording", "הקלטה חדשה", "تسجيل جديد", "Nueva grabación", "新しい録音", "Новая запись", "新錄音"],
]);
