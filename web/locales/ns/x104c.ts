import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["info", "Write the task; add a title if you like, then save. It goes to the list you choose, or to Instant Memo.", "כותבים את המשימה, אפשר להוסיף כותרת, ושומרים. היא תישמר ברשימה שנבחרה או ב־Instant Memo.", "اكتب المهمة، وأضف عنوانًا إن شئت، ثم احفظ. تُحفظ في القائمة التي تختارها أو في Instant Memo.", "Escribe la tarea, añade un título si quieres y guarda. Irá a la lista que elijas o a Instant Memo.", "タスクを書き、必要ならタイトルを付けて保存します。選んだリストか Instant Memo に入ります。", "Напишите задачу, при желании добавьте заголовок и сохраните. Она попадёт в выбранный список или в Instant Memo.", "寫下任務，可加上標題後儲存。任務會放入所選清單或 Instant Memo。"],
], {
  ar: [
    ["info", "اكتبي المهمة، وأضيفي عنوانًا إن شئتِ، ثم احفظي. تُحفظ في القائمة التي تختارينها أو في Instant Memo."],
  ],
});
