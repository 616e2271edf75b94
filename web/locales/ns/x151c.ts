// Instant Files: search, the page editor's results and questions.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['filesInfoAdd', 'Add files with the add button, or drop them from another program onto this window. Drag a document out of the window to hand it to another program.', 'אפשר להוסיף קבצים בכפתור ההוספה או לשחרר אותם מתוכנה אחרת על החלון הזה. גרירת מסמך אל מחוץ לחלון מעבירה אותו לתוכנה אחרת.', 'أضف الملفات بزر الإضافة أو أفلتها من برنامج آخر على هذه النافذة. اسحب مستندًا خارج النافذة لتسليمه إلى برنامج آخر.', 'Añade archivos con el botón de añadir o suéltalos desde otro programa sobre esta ventana. Arrastra un documento fuera de la ventana para pasarlo a otro programa.', '追加ボタンでファイルを追加するか、別のアプリからこのウィンドウにドロップします。文書をウィンドウの外へドラッグすると別のアプリに渡せます。', 'Добавляйте файлы кнопкой добавления или перетаскивайте их из другой программы в это окно. Перетащите документ за пределы окна, чтобы передать его другой программе.', '用新增按鈕新增檔案，或從其他程式拖放到此視窗。將文件拖曳到視窗外即可交給其他程式。'],
  ['search', 'Search documents', 'חיפוש מסמכים', 'البحث في المستندات', 'Buscar documentos', '文書を検索', 'Поиск документов', '搜尋文件'],
  ['searchPh', 'Search titles and notes', 'חיפוש בכותרות ובהערות', 'البحث في العناوين والملاحظات', 'Buscar en títulos y notas', 'タイトルとメモを検索', 'Поиск по названиям и заметкам', '搜尋標題與備註'],
  ['clearSearch', 'Clear the search', 'ניקוי החיפוש', 'مسح البحث', 'Borrar la búsqueda', '検索をクリア', 'Очистить поиск', '清除搜尋'],
  ['noResults', 'Nothing found', 'לא נמצא דבר', 'لم يُعثر على شيء', 'No se encontró nada', '見つかりませんでした', 'Ничего не найдено', '找不到結果'],
  ['notNear', 'Only pages next to each other can be chosen together.', 'אפשר לבחור יחד רק עמודים סמוכים.', 'يمكن اختيار الصفحات المتجاورة معًا فقط.', 'Solo se pueden elegir juntas páginas contiguas.', '一緒に選べるのは隣り合ったページだけです。', 'Вместе можно выбрать только соседние страницы.', '只能一起選取相鄰的頁面。'],
  ['pageOrderLoadFailed', 'The pages of this document could not be read.', 'לא ניתן היה לקרוא את עמודי המסמך הזה.', 'تعذّرت قراءة صفحات هذا المستند.', 'No se pudieron leer las páginas de este documento.', 'この文書のページを読み込めませんでした。', 'Не удалось прочитать страницы этого документа.', '無法讀取這份文件的頁面。'],
  ['pageOrderFailed', 'The pages could not be saved. The document was changed elsewhere or could not be written.', 'לא ניתן היה לשמור את העמודים. המסמך השתנה במקום אחר או שלא ניתן היה לכתוב אותו.', 'تعذّر حفظ الصفحات. تغيّر المستند في مكان آخر أو تعذّرت كتابته.', 'No se pudieron guardar las páginas. El documento cambió en otro lugar o no se pudo escribir.', 'ページを保存できませんでした。文書が別の場所で変更されたか、書き込めませんでした。', 'Не удалось сохранить страницы. Документ изменён в другом месте или не записан.', '無法儲存頁面。文件已在別處變更，或無法寫入。'],
  ['pageOrderSaved', 'Pages saved', 'העמודים נשמרו', 'حُفظت الصفحات', 'Páginas guardadas', 'ページを保存しました', 'Страницы сохранены', '已儲存頁面'],
  ['savePages', 'Save the pages', 'שמירת העמודים', 'حفظ الصفحات', 'Guardar las páginas', 'ページを保存', 'Сохранить страницы', '儲存頁面'],
  ['discardTitle', 'Leave without saving?', 'לצאת בלי לשמור?', 'المغادرة دون حفظ؟', '¿Salir sin guardar?', '保存せずに閉じますか？', 'Выйти без сохранения?', '不儲存就離開嗎？'],
  ['discardBody', 'The changes to the pages will be lost.', 'השינויים בעמודים יאבדו.', 'ستضيع التغييرات على الصفحات.', 'Se perderán los cambios en las páginas.', 'ページへの変更は失われます。', 'Изменения страниц будут потеряны.', '頁面的變更將會遺失。'],
  ['keep', 'Keep editing', 'להמשיך לערוך', 'متابعة التعديل', 'Seguir editando', '編集を続ける', 'Продолжить', '繼續編輯'],
  ['discard', 'Discard', 'לבטל שינויים', 'تجاهل', 'Descartar', '破棄', 'Отменить изменения', '捨棄'],
  ['fileMenu', 'Document menu', 'תפריט המסמך', 'قائمة المستند', 'Menú del documento', '文書のメニュー', 'Меню документа', '文件選單'],
  ['selectMany', 'Select several', 'בחירת כמה מסמכים', 'تحديد عدة مستندات', 'Seleccionar varios', '複数を選択', 'Выбрать несколько', '選取多份'],
], {
  ar: [['filesInfoAdd', 'أضيفي الملفات بزر الإضافة أو أفلتيها من برنامج آخر على هذه النافذة. اسحبي مستندًا خارج النافذة لتسليمه إلى برنامج آخر.']],
});
