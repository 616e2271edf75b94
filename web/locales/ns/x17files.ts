// Texts of the organizer's places (x17files).
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['insfRule', 'Documents placed in a list are shown there; the others stay here.', 'מסמכים שהוצבו ברשימה מוצגים בה; השאר נשארים כאן.', 'تظهر المستندات الموضوعة في قائمة هناك، ويبقى الباقي هنا.', 'Los documentos colocados en una lista se muestran allí; los demás se quedan aquí.', 'リストに置いた文書はそのリストに表示され、それ以外はここに残ります。', 'Документы, помещённые в список, показаны там; остальные остаются здесь.', '放到清單中的文件會顯示在該清單，其餘的留在這裡。'],
  ['docsTitle', 'Documents', 'מסמכים', 'المستندات', 'Documentos', '文書', 'Документы', '文件'],
  ['inNote', 'In a note:', 'בהערה:', 'في ملاحظة:', 'En una nota:', 'メモ内：', 'В заметке:', '在備註中：'],
  ['notes', 'Notes', 'הערות', 'ملاحظات', 'Notas', 'メモ', 'Заметки', '備註'],
  ['notePh', 'Write a note about this document', 'כתיבת הערה על המסמך הזה', 'اكتب ملاحظة عن هذا المستند', 'Escribe una nota sobre este documento', 'この文書についてのメモを書く', 'Напишите заметку об этом документе', '為這份文件寫備註'],
  ['noteAdd', 'Add the note', 'הוספת ההערה', 'إضافة الملاحظة', 'Añadir la nota', 'メモを追加', 'Добавить заметку', '新增備註'],
  ['noteDelete', 'Delete the note', 'מחיקת ההערה', 'حذف الملاحظة', 'Eliminar la nota', 'メモを削除', 'Удалить заметку', '刪除備註'],
  ['noteEdit', 'Edit the note', 'עריכת ההערה', 'تعديل الملاحظة', 'Editar la nota', 'メモを編集', 'Изменить заметку', '編輯備註'],
  ['noteSave', 'Save the note', 'שמירת ההערה', 'حفظ الملاحظة', 'Guardar la nota', 'メモを保存', 'Сохранить заметку', '儲存備註'],
  ['noteUndo', 'Undo the deletion', 'ביטול המחיקה', 'التراجع عن الحذف', 'Deshacer la eliminación', '削除を取り消す', 'Отменить удаление', '復原刪除'],
  ['notesFull', 'A document can have up to {{n}} notes.', 'אפשר לשמור עד {{n}} הערות למסמך.', 'يمكن أن يحمل المستند {{n}} ملاحظة على الأكثر.', 'Un documento puede tener hasta {{n}} notas.', '書類のメモは{{n}}件までです。', 'У документа может быть не больше {{n}} заметок.', '每份文件最多可有 {{n}} 則備註。'],
  ['move', 'Move to a list', 'העברה לרשימה', 'نقل إلى قائمة', 'Mover a una lista', 'リストに移動', 'Переместить в список', '移到清單'],
  ['moveTitle', 'Move to which list?', 'להעביר לאיזו רשימה?', 'النقل إلى أي قائمة؟', '¿A qué lista moverlo?', 'どのリストに移動しますか？', 'В какой список переместить?', '要移到哪個清單？'],
  ['moveHint', 'The document will be shown in that list instead of here.', 'המסמך יוצג ברשימה הזו במקום כאן.', 'سيظهر المستند في تلك القائمة بدلًا من هنا.', 'El documento se mostrará en esa lista en lugar de aquí.', '文書はここではなく、そのリストに表示されます。', 'Документ будет показан в этом списке, а не здесь.', '文件會改為顯示在該清單中。'],
  ['shareOne', 'Send by e-mail', 'שליחה בדוא״ל', 'إرسال بالبريد الإلكتروني', 'Enviar por correo', 'メールで送る', 'Отправить по эл. почте', '以電子郵件傳送'],
  ['shareOneInfo', 'The other person gets the document in their own program. The offer is open for {{hours}} hours.', 'האדם השני מקבל את המסמך בתוכנה שלו. ההצעה פתוחה למשך {{hours}} שעות.', 'يستلم الشخص الآخر المستند في برنامجه. يبقى العرض مفتوحًا لمدة {{hours}} ساعة.', 'La otra persona recibe el documento en su propio programa. La oferta está abierta {{hours}} horas.', '相手は自分のアプリで文書を受け取ります。受け取りは{{hours}}時間有効です。', 'Получатель увидит документ в своей программе. Предложение действует {{hours}} ч.', '對方會在自己的程式中收到文件，邀請有效 {{hours}} 小時。'],
  ['shareOneSize', 'Documents of up to 10 MB can be sent by e-mail.', 'אפשר לשלוח בדוא״ל מסמכים של עד 10 MB.', 'يمكن إرسال المستندات حتى 10 ميغابايت بالبريد الإلكتروني.', 'Se pueden enviar por correo documentos de hasta 10 MB.', 'メールで送れる文書は10 MBまでです。', 'По эл. почте можно отправлять документы до 10 МБ.', '可用電子郵件傳送最大 10 MB 的文件。'],
  ['pagesEdit', 'Edit the pages', 'עריכת העמודים', 'تعديل الصفحات', 'Editar las páginas', 'ページを編集', 'Изменить страницы', '編輯頁面'],
  ['pageN', 'Page {{n}}', 'עמוד {{n}}', 'الصفحة {{n}}', 'Página {{n}}', '{{n}}ページ', 'Страница {{n}}', '第 {{n}} 頁'],
  ['pagesRotate', 'Rotate', 'סיבוב', 'تدوير', 'Girar', '回転', 'Повернуть', '旋轉'],
  ['pagesDelete', 'Delete the page', 'מחיקת העמוד', 'حذف الصفحة', 'Eliminar la página', 'ページを削除', 'Удалить страницу', '刪除頁面'],
  ['pagesMerge', 'Add pages of another document', 'הוספת עמודים ממסמך אחר', 'إضافة صفحات من مستند آخر', 'Añadir páginas de otro documento', '別の文書のページを追加', 'Добавить страницы другого документа', '加入其他文件的頁面'],
  ['pagesMerged', 'Pages added', 'העמודים נוספו', 'أُضيفت الصفحات', 'Páginas añadidas', 'ページを追加しました', 'Страницы добавлены', '已加入頁面'],
  ['pagesUndo', 'Undo', 'ביטול הפעולה', 'تراجع', 'Deshacer', '元に戻す', 'Отменить', '復原'],
  ['pagesKeepOne', 'A document keeps at least one page.', 'במסמך נשאר לפחות עמוד אחד.', 'يبقى في المستند صفحة واحدة على الأقل.', 'Un documento conserva al menos una página.', '文書には少なくとも1ページが必要です。', 'В документе остаётся хотя бы одна страница.', '文件至少要保留一頁。'],
  ['pagesRemovedName', 'removed pages', 'עמודים שהוסרו', 'صفحات محذوفة', 'páginas quitadas', '削除したページ', 'удалённые страницы', '移除的頁面'],
  ['toIdTitle', 'To identify', 'לזיהוי', 'للتعرّف', 'Por identificar', '要確認', 'На разбор', '待辨識'],
], {
  ar: [['notePh', 'اكتبي ملاحظة عن هذا المستند']],
});
