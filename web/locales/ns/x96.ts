// The general name rule of cores, drawers and folders.
import { fromRows } from '../types';

export default fromRows([
  ["restoreDefault", "Restore the default reminder times", "שחזור שעות התזכורת המקוריות", "استعادة أوقات التذكير الافتراضية", "Restaurar las horas predeterminadas", "お知らせ時刻を既定に戻す", "Вернуть время напоминаний по умолчанию", "還原預設提醒時間"],
  ["restoreAsk", "Restore the default reminder times?", "לשחזר את שעות התזכורת המקוריות?", "هل تريد استعادة أوقات التذكير الافتراضية؟", "¿Restaurar las horas predeterminadas?", "お知らせ時刻を既定に戻しますか?", "Вернуть время напоминаний по умолчанию?", "要還原預設提醒時間嗎？"],
  ["restoreYes", "Restore", "שחזור", "استعادة", "Restaurar", "戻す", "Вернуть", "還原"],
  // key, en, he, ar, es, ja, ru, zh
  ['prefix.hub', 'Drawer', 'מגירה', 'درج', 'Cajón', '引き出し', 'Ящик', '抽屜'],
  ['prefix.field', 'Folder', 'תיקייה', 'مجلد', 'Carpeta', 'フォルダー', 'Папка', '資料夾'],
  ['prefix.list', 'List', 'רשימה', 'قائمة', 'Lista', 'リスト', 'Список', '清單'],
  [
    'nameRule',
    'A name can have at most 5 words and 20 characters.',
    'שם יכול להכיל עד 5 מילים ו־20 תווים.',
    'يمكن أن يتكون الاسم من 5 كلمات و20 حرفًا على الأكثر.',
    'Un nombre puede tener como máximo 5 palabras y 20 caracteres.',
    '名前は5語・20文字までです。',
    'В названии может быть не больше 5 слов и 20 символов.',
    '名稱最多 5 個字詞、20 個字元。',
  ],
  ["shortName", "Short name", "שם קצר", "اسم قصير", "Nombre corto", "短い名前", "Короткое название", "簡短名稱"],
  ["supplierCard", "Supplier card", "כרטיס ספק", "بطاقة مورّد", "Tarjeta de proveedor", "仕入先カード", "Карточка поставщика", "供應商卡片"],
  ['inUseTip', 'Where they are', 'איפה הם נמצאים', 'أين توجد', 'Dónde están', 'ある場所', 'Где они', '所在位置'],
  ['inUseTitle', '{{name}} in use', '{{name}} בשימוש', '{{name}} قيد الاستخدام', '{{name}} en uso', '使用中の{{name}}', '«{{name}}» используется', '使用中的 {{name}}'],
  ['fieldsTotalTip', 'Folders in all', 'סך התיקיות', 'إجمالي المجلدات', 'Carpetas en total', 'フォルダーの合計', 'Всего папок', '資料夾總數'],
  ['listsTotalTip', 'Lists in folders', 'רשימות בתיקיות', 'القوائم في المجلدات', 'Listas en carpetas', 'フォルダー内のリスト', 'Списки в папках', '資料夾中的清單'],
]);
