// The document viewer.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['zoomIn', 'Zoom in', 'הגדלה', 'تكبير', 'Ampliar', '拡大', 'Увеличить', '放大'],
  ['zoomOut', 'Zoom out', 'הקטנה', 'تصغير', 'Reducir', '縮小', 'Уменьшить', '縮小'],
  ['close', 'Close', 'סגירה', 'إغلاق', 'Cerrar', '閉じる', 'Закрыть', '關閉'],
  ['edit', 'Edit', 'עריכה', 'تعديل', 'Editar', '編集', 'Изменить', '編輯'],
  ['loading', 'Opening the document…', 'המסמך נפתח…', 'جارٍ فتح المستند…', 'Abriendo el documento…', '文書を開いています…', 'Документ открывается…', '正在開啟文件…'],
  ['share', 'Save a copy', 'שמירת עותק', 'حفظ نسخة', 'Guardar una copia', 'コピーを保存', 'Сохранить копию', '儲存副本'],
  ['notPdf', 'This file is not a PDF document.', 'הקובץ הזה אינו מסמך PDF.', 'هذا الملف ليس مستند PDF.', 'Este archivo no es un documento PDF.', 'このファイルはPDF文書ではありません。', 'Этот файл не является документом PDF.', '這個檔案不是 PDF 文件。'],
  ['password', 'This document is protected by a password.', 'המסמך הזה מוגן בסיסמה.', 'هذا المستند محمي بكلمة مرور.', 'Este documento está protegido con contraseña.', 'この文書はパスワードで保護されています。', 'Этот документ защищён паролем.', '這份文件受密碼保護。'],
  ['notReady', 'The viewer could not be started.', 'לא ניתן היה להפעיל את המציג.', 'تعذّر تشغيل العارض.', 'No se pudo iniciar el visor.', 'ビューアーを起動できませんでした。', 'Не удалось запустить просмотр.', '無法啟動檢視器。'],
  ['crashed', 'The viewer stopped. Close and open the document again.', 'המציג נעצר. אפשר לסגור ולפתוח את המסמך שוב.', 'توقف العارض. أغلق المستند وافتحه مرة أخرى.', 'El visor se detuvo. Cierra y vuelve a abrir el documento.', 'ビューアーが停止しました。文書を閉じてもう一度開いてください。', 'Просмотр остановился. Закройте и снова откройте документ.', '檢視器已停止。請關閉後重新開啟文件。'],
  ['broken', 'The document could not be shown. It may be damaged.', 'לא ניתן היה להציג את המסמך. ייתכן שהוא פגום.', 'تعذّر عرض المستند. ربما يكون تالفًا.', 'No se pudo mostrar el documento. Puede estar dañado.', '文書を表示できませんでした。壊れている可能性があります。', 'Не удалось показать документ. Возможно, он повреждён.', '無法顯示文件，可能已損毀。'],
], {
  ar: [['crashed', 'توقف العارض. أغلقي المستند وافتحيه مرة أخرى.']],
});
