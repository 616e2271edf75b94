// Placing a copy of a document in another list.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['duplicate', 'Also show in a list', 'הצגה גם ברשימה', 'إظهار في قائمة أيضًا', 'Mostrar también en una lista', 'リストにも表示', 'Показать и в списке', '也顯示在清單中'],
  ['dupTitle', 'Show in which list?', 'להציג באיזו רשימה?', 'الإظهار في أي قائمة؟', '¿En qué lista mostrarlo?', 'どのリストに表示しますか？', 'В каком списке показать?', '要顯示在哪個清單？'],
  ['dupHint', 'The document stays here and also appears in the list you choose.', 'המסמך נשאר כאן ומופיע גם ברשימה שנבחרה.', 'يبقى المستند هنا ويظهر أيضًا في القائمة المختارة.', 'El documento se queda aquí y también aparece en la lista que elijas.', '文書はここに残り、選んだリストにも表示されます。', 'Документ останется здесь и появится в выбранном списке.', '文件會留在這裡，也會出現在你選擇的清單中。'],
  ['dupDone', 'Shown in the list too', 'מוצג גם ברשימה', 'يظهر في القائمة أيضًا', 'Se muestra también en la lista', 'リストにも表示しました', 'Показано и в списке', '也已顯示在清單中'],
]);
