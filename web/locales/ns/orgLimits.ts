// Limits of the organizer operations that are shown as notices.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    [
      'wanderingFull',
      'You have {{max}} lists outside folders. Put some into folders first.',
      'יש לך {{max}} רשימות מחוץ לתיקיות. יש להכניס חלק מהן לתיקיות קודם.',
      'لديك {{max}} قائمة خارج المجلدات. ضع بعضها في مجلدات أولًا.',
      'Tienes {{max}} listas fuera de carpetas. Pon algunas en carpetas primero.',
      'フォルダー外のリストが{{max}}件あります。先にいくつかをフォルダーに入れてください。',
      'Вне папок уже {{max}} списков. Сначала переложите часть из них в папки.',
      '資料夾外已有 {{max}} 個清單，請先把一些放進資料夾。',
    ],
    [
      'tooManyWords',
      'A task holds at most {{max}} words.',
      'משימה יכולה להכיל עד {{max}} מילים.',
      'تتسع المهمة لـ {{max}} كلمة على الأكثر.',
      'Una tarea admite como máximo {{max}} palabras.',
      'タスクは最大{{max}}語までです。',
      'В задаче не больше {{max}} слов.',
      '任務最多 {{max}} 個字詞。',
    ],
    [
      'journalWords',
      'An entry holds at most {{max}} words.',
      'רשומה יכולה להכיל עד {{max}} מילים.',
      'يتسع الإدخال لـ {{max}} كلمة على الأكثر.',
      'Una entrada admite como máximo {{max}} palabras.',
      '記録は最大{{max}}語までです。',
      'В записи не больше {{max}} слов.',
      '每則記錄最多 {{max}} 個字詞。',
    ],
    [
      'cannotHoldCard',
      'This list cannot hold cards.',
      'רשימה זו לא יכולה להכיל כרטיסים.',
      'لا يمكن لهذه القائمة أن تحتوي على بطاقات.',
      'Esta lista no puede contener tarjetas.',
      'このリストにはカードを入れられません。',
      'В этом списке не может быть карточек.',
      '這個清單無法放入卡片。',
    ],
  ],
  {
    ar: [['wanderingFull', 'لديكِ {{max}} قائمة خارج المجلدات. ضعي بعضها في مجلدات أولًا.']],
  },
);
