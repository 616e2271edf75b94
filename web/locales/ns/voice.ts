// Dictation through the web view's speech recognition.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['start', 'Dictate', 'הכתבה', 'إملاء صوتي', 'Dictar', '音声入力', 'Диктовать', '語音輸入'],
  ['stop', 'Stop dictating', 'עצירת ההכתבה', 'إيقاف الإملاء', 'Dejar de dictar', '音声入力を止める', 'Остановить диктовку', '停止語音輸入'],
  ['unavailableTitle', 'Dictation is not available', 'ההכתבה אינה זמינה', 'الإملاء الصوتي غير متاح', 'El dictado no está disponible', '音声入力は使えません', 'Диктовка недоступна', '無法使用語音輸入'],
  ['unavailable', 'Speech recognition is not available on this device.', 'זיהוי דיבור אינו זמין במכשיר הזה.', 'التعرّف على الكلام غير متاح على هذا الجهاز.', 'El reconocimiento de voz no está disponible en este dispositivo.', 'このデバイスでは音声認識を使えません。', 'Распознавание речи на этом устройстве недоступно.', '此裝置無法使用語音辨識。'],
  ['noSpeechTitle', 'Nothing was heard', 'לא נשמע דבר', 'لم يُسمع شيء', 'No se oyó nada', '何も聞こえませんでした', 'Ничего не слышно', '沒有聽到聲音'],
  ['noSpeech', 'Speak after pressing the microphone, and try again.', 'אפשר לדבר אחרי לחיצה על המיקרופון ולנסות שוב.', 'تحدّث بعد الضغط على الميكروفون وحاول مجددًا.', 'Habla después de pulsar el micrófono e inténtalo de nuevo.', 'マイクを押してから話し、もう一度お試しください。', 'Нажмите на микрофон, говорите и попробуйте ещё раз.', '按下麥克風後再說話，然後再試一次。'],
  ['deniedTitle', 'No access to the microphone', 'אין גישה למיקרופון', 'لا يوجد وصول إلى الميكروفون', 'Sin acceso al micrófono', 'マイクにアクセスできません', 'Нет доступа к микрофону', '無法存取麥克風'],
  ['denied', 'Allow the program to use the microphone in the system settings.', 'אפשר לתת לתוכנה גישה למיקרופון בהגדרות המערכת.', 'اسمح للبرنامج باستخدام الميكروفون من إعدادات النظام.', 'Permite que el programa use el micrófono en los ajustes del sistema.', 'システム設定でこのプログラムにマイクの使用を許可してください。', 'Разрешите программе использовать микрофон в настройках системы.', '請在系統設定中允許此程式使用麥克風。'],
  ['openSettings', 'Open settings', 'פתיחת ההגדרות', 'فتح الإعدادات', 'Abrir ajustes', '設定を開く', 'Открыть настройки', '開啟設定'],
  ['waves', 'Wave colour', 'צבע הגלים', 'لون الموجات', 'Color de las ondas', '波形の色', 'Цвет волн', '波形顏色'],
]);
