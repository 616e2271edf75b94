// Dictation and the voice memo.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['start', 'Dictate', 'הכתבה', 'إملاء صوتي', 'Dictar', '音声入力', 'Диктовать', '語音輸入'],
  ['stop', 'Stop dictating', 'עצירת ההכתבה', 'إيقاف الإملاء', 'Dejar de dictar', '音声入力を終了', 'Остановить диктовку', '停止語音輸入'],
  ['deniedTitle', 'No access to the microphone', 'אין גישה למיקרופון', 'لا يوجد وصول إلى الميكروفون', 'Sin acceso al micrófono', 'マイクを使用できません', 'Нет доступа к микрофону', '無法使用麥克風'],
  ['denied', 'Allow the microphone in the system settings to dictate.', 'כדי להכתיב יש לאפשר את המיקרופון בהגדרות המערכת.', 'اسمح باستخدام الميكروفون في إعدادات النظام لتتمكن من الإملاء.', 'Permite el micrófono en los ajustes del sistema para dictar.', '音声入力するには、システム設定でマイクを許可してください。', 'Чтобы диктовать, разрешите доступ к микрофону в настройках системы.', '請在系統設定中允許使用麥克風，才能語音輸入。'],
  ['openSettings', 'Open settings', 'פתיחת ההגדרות', 'فتح الإعدادات', 'Abrir ajustes', '設定を開く', 'Открыть настройки', '開啟設定'],
  ['unavailableTitle', 'Dictation is not available', 'הכתבה אינה זמינה', 'الإملاء الصوتي غير متاح', 'El dictado no está disponible', '音声入力は使用できません', 'Диктовка недоступна', '無法使用語音輸入'],
  ['unavailable', 'Speech recognition is not available on this device.', 'זיהוי דיבור אינו זמין במכשיר הזה.', 'التعرّف على الكلام غير متاح على هذا الجهاز.', 'El reconocimiento de voz no está disponible en este dispositivo.', 'このデバイスでは音声認識を使用できません。', 'Распознавание речи на этом устройстве недоступно.', '此裝置無法使用語音辨識。'],
  ['noSpeechTitle', 'Nothing was heard', 'לא נשמע דבר', 'لم يُسمع شيء', 'No se oyó nada', '何も聞き取れませんでした', 'Ничего не слышно', '沒有聽到聲音'],
  ['noSpeech', 'Speak after pressing the microphone.', 'יש לדבר אחרי הלחיצה על המיקרופון.', 'تحدّث بعد الضغط على الميكروفون.', 'Habla después de pulsar el micrófono.', 'マイクを押してから話してください。', 'Говорите после нажатия на микрофон.', '按下麥克風後請開始說話。'],
  ['waves', 'Wave colour', 'צבע הגלים', 'لون الموجات', 'Color de las ondas', '波形の色', 'Цвет волн', '波形顏色'],
]);
