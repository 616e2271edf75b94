// Naming a document and its subject line.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['edit', 'Edit the name', 'עריכת השם', 'تعديل الاسم', 'Editar el nombre', '名前を編集', 'Изменить название', '編輯名稱'],
  ['namePh', 'Name of the document', 'שם המסמך', 'اسم المستند', 'Nombre del documento', '文書の名前', 'Название документа', '文件名稱'],
  ['addSubject', 'Subject', 'נושא', 'الموضوع', 'Asunto', '件名', 'Тема', '主旨'],
  ['subjectWords', 'A subject has at most 10 words.', 'נושא יכול להכיל עד 10 מילים.', 'يحتوي الموضوع على 10 كلمات كحد أقصى.', 'El asunto tiene como máximo 10 palabras.', '件名は10語までです。', 'Тема — не больше 10 слов.', '主旨最多 10 個字詞。'],
]);
