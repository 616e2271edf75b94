import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'A Tallora update is available', 'יש עדכון ל-Tallora', 'يتوفر تحديث لـ Tallora', 'Hay una actualización de Tallora', 'Tallora のアップデートがあります', 'Доступно обновление Tallora', 'Tallora 有可用的更新'],
  ['body', 'A new version of Tallora is ready, with improvements and fixes. Updating takes a few seconds, and all your data stays saved.', 'גרסה חדשה של Tallora מוכנה, עם שיפורים ותיקונים. העדכון לוקח כמה שניות, וכל הנתונים נשארים שמורים.', 'إصدار جديد من Tallora جاهز، مع تحسينات وإصلاحات. يستغرق التحديث بضع ثوانٍ، وتبقى جميع بياناتك محفوظة.', 'Hay una nueva versión de Tallora lista, con mejoras y correcciones. Actualizar tarda unos segundos y todos tus datos siguen guardados.', '改善と修正を含む Tallora の新しいバージョンの準備ができました。アップデートは数秒で終わり、データはすべて保存されたままです。', 'Готова новая версия Tallora с улучшениями и исправлениями. Обновление займёт несколько секунд, все данные сохранятся.', 'Tallora 新版本已就緒，包含改進與修正。更新只需幾秒鐘，所有資料都會保留。'],
  ['update', 'Update', 'עדכון', 'تحديث', 'Actualizar', 'アップデート', 'Обновить', '更新'],
  ['later', 'Another time', 'בפעם אחרת', 'في وقت آخر', 'En otro momento', 'また今度', 'В другой раз', '下次再說'],
  ['failed', 'The update couldn’t be completed right now. Please try again in a moment.', 'לא ניתן היה להשלים את העדכון כרגע. אפשר לנסות שוב בעוד רגע.', 'تعذّر إكمال التحديث الآن. يرجى المحاولة مرة أخرى بعد قليل.', 'No se pudo completar la actualización ahora. Inténtalo de nuevo en un momento.', '現在アップデートを完了できませんでした。しばらくしてからもう一度お試しください。', 'Сейчас не удалось завершить обновление. Попробуйте ещё раз чуть позже.', '目前無法完成更新，請稍後再試。'],
]);
