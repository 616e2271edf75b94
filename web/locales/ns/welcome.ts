import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    ['nameLabel', 'What should we call you?', 'איך לקרוא לך?', 'بماذا نناديك؟', '¿Cómo te llamamos?', 'お名前を教えてください', 'Как к вам обращаться?', '該怎麼稱呼你？'],
    ['nameHint', 'Your name is shown to the people you share with.', 'השם יוצג לאנשים שמשתפים איתם.', 'يظهر اسمك للأشخاص الذين تشاركهم.', 'Tu nombre lo verán las personas con quienes compartes.', 'お名前は共有相手に表示されます。', 'Ваше имя увидят те, с кем вы делитесь.', '你的名字會顯示給共享對象。'],
    ['namePlaceholder', 'Your name', 'השם שלך', 'اسمك', 'Tu nombre', 'お名前', 'Ваше имя', '你的名字'],
    ['start', 'Let’s start', 'מתחילים', 'لنبدأ', 'Empezar', '始める', 'Начать', '開始'],
    ['never', 'Don’t ask again', 'לא לשאול שוב', 'لا تسألني مرة أخرى', 'No volver a preguntar', '今後は表示しない', 'Больше не спрашивать', '不要再問'],
  ],
);
