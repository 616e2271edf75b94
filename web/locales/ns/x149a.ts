import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['manage', 'Contents of the core', 'תוכן הליבה', 'محتويات النواة', 'Contenido del núcleo', 'コアの中身', 'Содержимое ядра', '核心的內容'],
  ['inOther', 'in another core', 'בליבה אחרת', 'في نواة أخرى', 'en otro núcleo', '別のコア', 'в другом ядре', '在其他核心'],
  ['secHubs', 'Drawers', 'מגירות', 'الأدراج', 'Cajones', '引き出し', 'Ящики', '抽屜'],
  ['secFields', 'Folders', 'תיקיות', 'المجلدات', 'Carpetas', 'フォルダー', 'Папки', '資料夾'],
  ['secLists', 'Lists', 'רשימות', 'القوائم', 'Listas', 'リスト', 'Списки', '清單'],
  ['core', 'Core', 'ליבה', 'نواة', 'Núcleo', 'コア', 'Ядро', '核心'],
  ['newCore', 'New core', 'ליבה חדשה', 'نواة جديدة', 'Nuevo núcleo', '新しいコア', 'Новое ядро', '新核心'],
  ['emptyTitle', 'No cores yet', 'עדיין אין ליבות', 'لا توجد نوى بعد', 'Aún no hay núcleos', 'まだコアはありません', 'Ядер пока нет', '還沒有核心'],
  ['emptyHint', 'Add a core to gather drawers.', 'אפשר להוסיף ליבה כדי לקבץ מגירות.', 'أضف نواة لتجميع الأدراج.', 'Añade un núcleo para reunir cajones.', 'コアを追加して引き出しをまとめましょう。', 'Добавьте ядро, чтобы собрать ящики.', '新增核心來收納抽屜。'],
  ['delete', 'Delete core', 'מחיקת הליבה', 'حذف النواة', 'Eliminar núcleo', 'コアを削除', 'Удалить ядро', '刪除核心'],
  ['deleteBody', 'The core goes to the trash; its drawers stay.', 'הליבה תעבור לסל המחזור; המגירות שבה יישארו.', 'تنتقل النواة إلى سلة المحذوفات؛ وتبقى أدراجها.', 'El núcleo va a la papelera; sus cajones se quedan.', 'コアはゴミ箱に移り、中の引き出しは残ります。', 'Ядро попадёт в корзину, его ящики останутся.', '核心會移到垃圾桶，其中的抽屜會保留。'],
  ['moveTo', 'Move to a core', 'העברה לליבה', 'نقل إلى نواة', 'Mover a un núcleo', 'コアへ移動', 'Переместить в ядро', '移到核心'],
  ['movedIn', '{{item}} moved into {{name}}', '{{item}} הועברה אל {{name}}', 'نُقل {{item}} إلى {{name}}', '{{item}} se movió a {{name}}', '{{item}}を{{name}}に移動しました', '«{{item}}» перемещён в «{{name}}»', '已將 {{item}} 移到 {{name}}'],
  ['pickTitle', 'Choose a core', 'בחירת ליבה', 'اختيار نواة', 'Elige un núcleo', 'コアを選択', 'Выберите ядро', '選擇核心'],
  ['removeFrom', 'Take out of the core', 'הוצאה מהליבה', 'إخراج من النواة', 'Sacar del núcleo', 'コアから出す', 'Вынуть из ядра', '從核心移出'],
  ['rename', 'Rename core', 'שינוי שם הליבה', 'إعادة تسمية النواة', 'Renombrar núcleo', 'コアの名前を変更', 'Переименовать ядро', '重新命名核心'],
  ['title', 'Cores', 'ליבות', 'النوى', 'Núcleos', 'コア', 'Ядра', '核心'],
  ['kindCore', 'Core', 'ליבה', 'نواة', 'Núcleo', 'コア', 'Ядро', '核心'],
  ['settingsHint', 'A core holds drawers. Add an empty one, or a bookkeeping core that is set up for you.', 'ליבה מחזיקה מגירות. הוסיפו ליבה ריקה, או ליבת הנהלת חשבונות שמוקמת בשבילכם.', 'النواة تضم الأدراج. أضف نواة فارغة أو نواة مسك دفاتر تُعدّ لك.', 'Un núcleo contiene cajones. Añade uno vacío o un núcleo de contabilidad que se prepara por ti.', 'コアは引き出しをまとめます。空のコアか、用意された帳簿のコアを追加できます。', 'Ядро содержит ящики. Добавьте пустое ядро или бухгалтерское, которое настроится само.', '核心用來收納抽屜。可新增空核心，或為您設定好的記帳核心。'],
]);
