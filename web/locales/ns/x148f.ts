// Instant Files while document bytes stay on this computer.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['filesInfo', 'Your PDF documents and images, kept on this computer. Images become PDF documents.', 'מסמכי ה־PDF והתמונות שלך, שמורים במחשב הזה. תמונות הופכות למסמכי PDF.', 'مستندات PDF والصور الخاصة بك، محفوظة على هذا الحاسوب. تتحول الصور إلى مستندات PDF.', 'Tus documentos PDF e imágenes, guardados en este ordenador. Las imágenes se convierten en documentos PDF.', 'PDF文書と画像はこのパソコンに保存されます。画像はPDF文書になります。', 'Ваши документы PDF и изображения хранятся на этом компьютере. Изображения становятся документами PDF.', '你的 PDF 文件與圖片保存在這台電腦上。圖片會轉成 PDF 文件。'],
  ['errMissing', 'This document’s file is not on this device.', 'הקובץ של המסמך הזה לא נמצא במכשיר הזה.', 'ملف هذا المستند غير موجود على هذا الجهاز.', 'El archivo de este documento no está en este dispositivo.', 'この文書のファイルはこのデバイスにありません。', 'Файла этого документа нет на этом устройстве.', '這份文件的檔案不在此裝置上。'],
  ['guestFiles', 'Documents are kept for accounts with an e-mail address. Sign up to add files.', 'מסמכים נשמרים בחשבונות עם כתובת דוא״ל. אפשר להירשם כדי להוסיף קבצים.', 'تُحفظ المستندات للحسابات التي لها بريد إلكتروني. سجّل لإضافة الملفات.', 'Los documentos se guardan en cuentas con correo electrónico. Regístrate para añadir archivos.', '文書はメールアドレスのあるアカウントで保存されます。ファイルを追加するには登録してください。', 'Документы хранятся в учётных записях с адресом эл. почты. Зарегистрируйтесь, чтобы добавлять файлы.', '文件會保存在有電子郵件地址的帳號中。註冊後即可新增檔案。'],
], {
  ar: [['guestFiles', 'تُحفظ المستندات للحسابات التي لها بريد إلكتروني. سجّلي لإضافة الملفات.']],
});
