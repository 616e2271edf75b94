import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['showTips', 'Show tips', 'הצגת טיפים', 'عرض النصائح', 'Mostrar consejos', 'ヒントを表示', 'Показать советы', '顯示提示'],
  ['emptyCabinet', 'This drawer has no folders yet.', 'במגירה הזאת עדיין אין תיקיות.', 'لا توجد مجلدات في هذا الدرج بعد.', 'Este cajón aún no tiene carpetas.', 'この引き出しにはまだフォルダーがありません。', 'В этом ящике пока нет папок.', '這個抽屜還沒有資料夾。'],
  ['cabinetsEmptyHint', 'Add a drawer with the + button.', 'אפשר להוסיף מגירה בכפתור +.', 'أضف درجًا بزر +.', 'Añade un cajón con el botón +.', '+ ボタンで引き出しを追加できます。', 'Добавьте ящик кнопкой +.', '用 + 按鈕新增抽屜。'],
  ['cabinetsInfo', 'A drawer holds folders; a folder is in one drawer at most.', 'מגירה מכילה תיקיות; תיקייה נמצאת לכל היותר במגירה אחת.', 'يحتوي الدرج على مجلدات؛ ويكون المجلد في درج واحد على الأكثر.', 'Un cajón contiene carpetas; una carpeta está como mucho en un cajón.', '引き出しにはフォルダーが入ります。フォルダーが入る引き出しは一つまでです。', 'Ящик содержит папки; папка может быть не более чем в одном ящике.', '抽屜收納資料夾；一個資料夾最多只在一個抽屜中。'],
  ['noCabinets', 'There are no drawers yet.', 'עדיין אין מגירות.', 'لا توجد أدراج بعد.', 'Aún no hay cajones.', 'まだ引き出しはありません。', 'Ящиков пока нет.', '還沒有抽屜。'],
  [
    'drawersN',
    { one: '{{count}} drawer', other: '{{count}} drawers' },
    { one: 'מגירה אחת', two: 'שתי מגירות', other: '{{count}} מגירות' },
    { one: 'درج واحد', two: 'درجان', few: '{{count}} أدراج', many: '{{count}} درجًا', other: 'عدد الأدراج: {{count}}' },
    { one: '{{count}} cajón', other: '{{count}} cajones' },
    { other: '引き出し{{count}}個' },
    { one: '{{count}} ящик', few: '{{count}} ящика', many: '{{count}} ящиков', other: 'ящиков: {{count}}' },
    { other: '{{count}} 個抽屜' },
  ],
  ['iconTitle', 'Choose an icon', 'בחירת סמל', 'اختيار رمز', 'Elegir un icono', 'アイコンを選ぶ', 'Выбрать значок', '選擇圖示'],
  ['iconDefault', 'The list type’s icon', 'הסמל של סוג הרשימה', 'رمز نوع القائمة', 'El icono del tipo de lista', 'リストの種類のアイコン', 'Значок типа списка', '清單類型的圖示'],
  ['iconExisting', 'Icons in use in the app', 'סמלים שבשימוש באפליקציה', 'رموز مستخدمة في التطبيق', 'Iconos que usa la aplicación', 'アプリで使われているアイコン', 'Значки, которые есть в приложении', '應用程式中使用的圖示'],
  ['iconMore', 'More icons', 'עוד סמלים', 'رموز أخرى', 'Más iconos', 'ほかのアイコン', 'Ещё значки', '更多圖示'],
  ['changeIcon', 'Change icon', 'שינוי סמל', 'تغيير الرمز', 'Cambiar icono', 'アイコンを変更', 'Изменить значок', '變更圖示'],
  ['iconCell', 'Icon {{n}}', 'סמל {{n}}', 'الرمز {{n}}', 'Icono {{n}}', 'アイコン{{n}}', 'Значок {{n}}', '圖示 {{n}}'],
]);
