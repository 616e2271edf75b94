// Adding a new item from the header.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['addNew', 'Add new', 'הוספת חדש', 'إضافة جديد', 'Añadir nuevo', '新規追加', 'Добавить', '新增'],
  ["autoPlaceItem", "Saved in Instant Memo unless you pick a list", "יישמר ב־Instant Memo אם לא תיבחר רשימה", "يُحفظ في Instant Memo ما لم تُختر قائمة", "Se guarda en Instant Memo si no eliges una lista", "リストを選ばなければ Instant Memo に保存", "Сохранится в Instant Memo, если не выбрать список", "未選清單時存入 Instant Memo"],
  ["pickList", "Choose a list", "בחירת רשימה", "اختيار قائمة", "Elegir una lista", "リストを選ぶ", "Выбрать список", "選擇清單"],
  ["savedIn", "Saved in {{name}}", "נשמר ב„{{name}}”", "حُفظ في «{{name}}»", "Guardado en «{{name}}»", "「{{name}}」に保存しました", "Сохранено в «{{name}}»", "已存入「{{name}}」"],
  ["card_clients", "Client", "לקוח", "عميل", "Cliente", "顧客", "Клиент", "客戶"],
  ["card_leads", "Lead", "ליד", "عميل محتمل", "Cliente potencial", "見込み客", "Лид", "潛在客戶"],
  ["card_patients", "Patient", "מטופל", "مريض", "Paciente", "患者", "Пациент", "病患"],
  ["card_courses", "Course", "קורס", "دورة", "Curso", "講座", "Курс", "課程"],
  ["card_accounting", "Accounting", "הנהלת חשבונות", "محاسبة", "Cuentas", "会計", "Учёт", "記帳"],
  ["card_suppliers", "Supplier", "ספק", "مورّد", "Proveedor", "仕入先", "Поставщик", "供應商"],
  ['fieldInfo', 'Lists that are in no folder.', 'רשימות שאינן באף תיקייה.', 'قوائم ليست في أي مجلد.', 'Listas que no están en ninguna carpeta.', 'どのフォルダーにも入っていないリストです。', 'Списки вне папок.', '不在任何資料夾中的清單。'],
  ['fieldEmpty', 'Every list is in a folder.', 'כל הרשימות נמצאות בתיקיות.', 'كل القوائم في مجلدات.', 'Todas las listas están en carpetas.', 'すべてのリストがフォルダーに入っています。', 'Все списки лежат в папках.', '所有清單都在資料夾中。'],
  ['newCabinet', 'New drawer', 'מגירה חדשה', 'درج جديد', 'Nuevo cajón', '新しい引き出し', 'Новый ящик', '新抽屜'],
  ['newGroup', 'New folder', 'תיקייה חדשה', 'مجلد جديد', 'Nueva carpeta', '新しいフォルダー', 'Новая папка', '新資料夾'],
  ['newList', 'New list', 'רשימה חדשה', 'قائمة جديدة', 'Nueva lista', '新しいリスト', 'Новый список', '新清單'],
  ['newTask', 'New task', 'משימה חדשה', 'مهمة جديدة', 'Nueva tarea', '新しいタスク', 'Новая задача', '新任務'],
  ['more', 'More options', 'אפשרויות נוספות', 'خيارات أخرى', 'Más opciones', 'その他のオプション', 'Другие варианты', '更多選項'],
  ['elsewhere', 'Save in another list', 'שמירה ברשימה אחרת', 'الحفظ في قائمة أخرى', 'Guardar en otra lista', '別のリストに保存', 'Сохранить в другой список', '儲存到其他清單'],
  ['toMemo', 'Go to Instant Memo', 'מעבר ל־Instant Memo', 'الانتقال إلى Instant Memo', 'Ir a Instant Memo', 'Instant Memo へ移動', 'Перейти в Instant Memo', '前往 Instant Memo'],
  ['toFiles', 'Go to Instant Files', 'מעבר ל־Instant Files', 'الانتقال إلى Instant Files', 'Ir a Instant Files', 'Instant Files へ移動', 'Перейти в Instant Files', '前往 Instant Files'],
  ['toField', 'Go to Instant Folder', 'מעבר לתיקייה המיידית', 'الانتقال إلى المجلد الفوري', 'Ir a la carpeta instantánea', 'インスタントフォルダーへ移動', 'Перейти в мгновенную папку', '前往即時資料夾'],
]);
