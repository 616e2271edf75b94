// Settings texts the header uses.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['save', 'Save', 'שמירה', 'حفظ', 'Guardar', '保存', 'Сохранить', '儲存'],
  ['moreInfo', 'More information', 'מידע נוסף', 'مزيد من المعلومات', 'Más información', '詳しい情報', 'Подробнее', '更多資訊'],
  ["inboxInfo", "Instant Memo catches everything you write quickly. Move each task to its list when you have a moment.", "Instant Memo קולטת כל מה שנכתב במהירות. אפשר להעביר כל משימה לרשימה שלה כשיש רגע פנוי.", "يلتقط Instant Memo كل ما تكتبه بسرعة. انقل كل مهمة إلى قائمتها حين يتسع وقتك.", "Instant Memo recoge todo lo que escribes deprisa. Mueve cada tarea a su lista cuando tengas un momento.", "Instant Memo はすばやく書いたものを受け止めます。時間のあるときに各タスクをリストへ移しましょう。", "Instant Memo собирает всё, что вы записываете на ходу. Когда будет минутка, разложите задачи по спискам.", "Instant Memo 收集你快速寫下的一切，有空時再把任務移到各自的清單。"],
  ['add', 'Add', 'הוספה', 'إضافة', 'Añadir', '追加', 'Добавить', '新增'],
  ['coursesFullTag', 'full', 'מלאה', 'ممتلئ', 'completa', '満杯', 'заполнена', '已滿'],
  ['newEmptyGroup', 'New empty folder', 'תיקייה ריקה חדשה', 'مجلد فارغ جديد', 'Nueva carpeta vacía', '新しい空のフォルダー', 'Новая пустая папка', '新的空資料夾'],
  ['pickGroupHint', 'The new list goes into the folder you choose.', 'הרשימה החדשה תיכנס לתיקייה שתיבחר.', 'توضع القائمة الجديدة في المجلد الذي تختاره.', 'La nueva lista va a la carpeta que elijas.', '新しいリストは選んだフォルダーに入ります。', 'Новый список попадёт в выбранную папку.', '新清單會放進你選擇的資料夾。'],
  ['pickGroupTitle', 'Where should {{name}} go?', 'לאן להכניס את {{name}}?', 'أين تضع {{name}}؟', '¿Dónde va {{name}}?', '{{name}}をどこに入れますか?', 'Куда поместить «{{name}}»?', '{{name}} 要放在哪裡？'],
], {
  ar: [
    ["inboxInfo", "يلتقط Instant Memo كل ما تكتبينه بسرعة. انقلي كل مهمة إلى قائمتها حين يتسع وقتك."],
  ],
});
