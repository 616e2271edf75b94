// The introduction shown when the inbox opens.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Instant Memo: write first, sort later', 'קודם כותבים, אחר כך מסדרים', 'اكتب أولًا ورتّب لاحقًا', 'Instant Memo: primero escribe, luego ordena', 'Instant Memo：まず書いて、あとで整理', 'Instant Memo: сначала запишите, разберёте потом', 'Instant Memo：先寫下，再整理'],
  [
    'body',
    'Whatever comes to mind goes here at once: a thought, a task, a number. Later, drag each one to the list where it belongs, or leave it here.',
    'כל מה שעולה בראש נכנס לכאן מיד: מחשבה, משימה, מספר. אחר כך אפשר לגרור כל אחד לרשימה המתאימה, או להשאיר אותו כאן.',
    'كل ما يخطر في بالك يُكتب هنا فورًا: فكرة أو مهمة أو رقم. لاحقًا اسحب كل واحد إلى القائمة المناسبة، أو اتركه هنا.',
    'Lo que se te ocurra va aquí al momento: una idea, una tarea, un número. Después arrastra cada cosa a la lista que le corresponde, o déjala aquí.',
    '思いついたことは、考えでもタスクでも番号でも、すぐここに書きます。あとでそれぞれを合うリストへドラッグするか、ここに残しておけます。',
    'Всё, что приходит в голову, сразу пишите сюда: мысль, задачу, номер. Потом перетащите каждую запись в нужный список или оставьте здесь.',
    '想到什麼就立刻寫在這裡：想法、任務或號碼都可以。之後再把每一項拖到合適的清單，或留在這裡。',
  ],
  ['never', "Don't show this again", 'לא להציג שוב', 'عدم الإظهار مرة أخرى', 'No volver a mostrar', '今後表示しない', 'Больше не показывать', '不再顯示'],
  ['skip', 'Skip', 'דילוג', 'تخطٍّ', 'Omitir', 'スキップ', 'Пропустить', '略過'],
]);
