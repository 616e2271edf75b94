import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['workNotHere', 'not available on this screen', 'לא זמין במסך הזה', 'غير متاح في هذه الشاشة', 'no disponible en esta pantalla', 'この画面では使えません', 'недоступно на этом экране', '此畫面無法使用'],
  ['favTasksEmpty', 'No important tasks.', 'אין משימות חשובות.', 'لا توجد مهام مهمة.', 'No hay tareas importantes.', '重要なタスクはありません。', 'Нет важных задач.', '沒有重要任務。'],
  ['work', 'Work window', 'חלון עבודה', 'نافذة العمل', 'Ventana de trabajo', '作業ウィンドウ', 'Рабочее окно', '工作視窗'],
  ['workOne', 'One work window', 'חלון עבודה אחד', 'نافذة عمل واحدة', 'Una ventana de trabajo', '作業ウィンドウ1つ', 'Одно рабочее окно', '一個工作視窗'],
  ['workTwo', 'Two work windows', 'שני חלונות עבודה', 'نافذتا عمل', 'Dos ventanas de trabajo', '作業ウィンドウ2つ', 'Два рабочих окна', '兩個工作視窗'],
  ['c_cherry', 'Cherry', 'דובדבן', 'كرزي', 'Cereza', 'チェリー', 'Вишнёвый', '櫻桃色'],
]);
