// Buttons shared by alerts and menus.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['options', 'More', 'עוד', 'المزيد', 'Más', 'その他', 'Ещё', '更多'],
  ['ok', 'OK', 'אישור', 'حسنًا', 'Aceptar', 'OK', 'ОК', '確定'],
  ['cancel', 'Cancel', 'ביטול', 'إلغاء', 'Cancelar', 'キャンセル', 'Отмена', '取消'],
  ['more', 'More options', 'אפשרויות נוספות', 'خيارات أخرى', 'Más opciones', 'その他のオプション', 'Другие действия', '更多選項'],
  ["add", "Add", "הוספה", "إضافة", "Añadir", "追加", "Добавить", "新增"],
  ["archive", "Archive", "העברה לארכיון", "أرشفة", "Archivar", "アーカイブ", "В архив", "封存"],
  ["cannotDelete", "Cannot be deleted", "אי אפשר למחוק", "لا يمكن الحذف", "No se puede eliminar", "削除できません", "Нельзя удалить", "無法刪除"],
  ["cannotDeleteBody", "This built-in item is part of Tallora and stays.", "הפריט המובנה הזה הוא חלק מ־Tallora ונשאר.", "هذا العنصر المدمج جزء من Tallora ويبقى.", "Este elemento integrado forma parte de Tallora y se queda.", "この組み込み項目は Tallora の一部なので残ります。", "Этот встроенный элемент — часть Tallora и остаётся.", "這是 Tallora 內建的項目，會一直保留。"],
  ["color", "Colour", "צבע", "اللون", "Color", "色", "Цвет", "顏色"],
  ["confirmDeleteCard", "The card and its tasks move to the trash.", "הכרטיס והמשימות שלו יעברו לסל המחזור.", "ستنتقل البطاقة ومهامها إلى سلة المحذوفات.", "La tarjeta y sus tareas irán a la papelera.", "カードとそのタスクはゴミ箱に移ります。", "Карточка и её задачи будут перемещены в корзину.", "卡片及其任務將移至垃圾桶。"],
  ["confirmDeleteList", "The list and its tasks move to the trash.", "הרשימה והמשימות שלה יעברו לסל המחזור.", "ستنتقل القائمة ومهامها إلى سلة المحذوفات.", "La lista y sus tareas irán a la papelera.", "リストとそのタスクはゴミ箱に移ります。", "Список и его задачи будут перемещены в корзину.", "清單及其任務將移至垃圾桶。"],
  ["confirmRemoveUse", "The list, its cards and tasks move to the trash.", "הרשימה, הכרטיסים והמשימות שלה יעברו לסל המחזור.", "ستنتقل القائمة وبطاقاتها ومهامها إلى سلة المحذوفات.", "La lista, sus tarjetas y tareas irán a la papelera.", "リストとそのカード、タスクはゴミ箱に移ります。", "Список, его карточки и задачи будут перемещены в корзину.", "清單及其卡片、任務將移至垃圾桶。"],
  ["delete", "Delete", "מחיקה", "حذف", "Eliminar", "削除", "Удалить", "刪除"],
  ["deleteList", "Delete list", "מחיקת הרשימה", "حذف القائمة", "Eliminar lista", "リストを削除", "Удалить список", "刪除清單"],
  ["deleteNamed", "Delete “{{name}}”?", "למחוק את „{{name}}”?", "حذف «{{name}}»؟", "¿Eliminar «{{name}}»?", "「{{name}}」を削除しますか？", "Удалить «{{name}}»?", "刪除「{{name}}」？"],
  ["duplicated", "Copy made: {{name}}", "נוצר עותק: {{name}}", "أُنشئت نسخة: {{name}}", "Copia creada: {{name}}", "コピーを作成しました：{{name}}", "Копия создана: {{name}}", "已建立副本：{{name}}"],
  ["duplicate", "Duplicate", "שכפול", "تكرار", "Duplicar", "複製", "Дублировать", "複製"],
  ["inboxFixed", "Instant Memo is built in. Its first word stays; the text after it can be changed.", "Instant Memo מובנית. המילה הראשונה נשארת; אפשר לשנות את הטקסט שאחריה.", "Instant Memo مدمجة. تبقى كلمتها الأولى، ويمكن تغيير النص بعدها.", "Instant Memo viene integrada. Su primera palabra se queda; el texto que sigue se puede cambiar.", "Instant Memo は組み込みです。最初の語はそのままで、その後の文字は変更できます。", "Instant Memo встроен. Первое слово остаётся, текст после него можно изменить.", "Instant Memo 為內建清單，第一個字保留，之後的文字可以修改。"],
  ["itemsTotal", { one: "One open item", other: "{{count}} open items" }, { one: "פריט פתוח אחד", other: "{{count}} פריטים פתוחים" }, { one: "عنصر مفتوح واحد", other: "العناصر المفتوحة: {{count}}" }, { one: "Un elemento pendiente", other: "{{count}} elementos pendientes" }, { one: "未完了 {{count}}件", other: "未完了 {{count}}件" }, { one: "Открыто: {{count}}", other: "Открыто: {{count}}" }, { one: "{{count}} 個未完成項目", other: "{{count}} 個未完成項目" }],
  ["namePlaceholder", "Name", "שם", "الاسم", "Nombre", "名前", "Название", "名稱"],
  ["removeUse", "Stop using this list", "הפסקת השימוש ברשימה", "إيقاف استخدام هذه القائمة", "Dejar de usar esta lista", "このリストの使用をやめる", "Больше не использовать список", "停止使用此清單"],
  ["removeUseConfirm", "Stop using", "הפסקת השימוש", "إيقاف الاستخدام", "Dejar de usar", "使用をやめる", "Не использовать", "停止使用"],
  ["removeUseNamed", "Stop using “{{name}}”?", "להפסיק להשתמש ב„{{name}}”?", "إيقاف استخدام «{{name}}»؟", "¿Dejar de usar «{{name}}»?", "「{{name}}」の使用をやめますか？", "Больше не использовать «{{name}}»?", "停止使用「{{name}}」？"],
  ["renameTitle", "Rename", "שינוי שם", "إعادة التسمية", "Cambiar nombre", "名前を変更", "Переименовать", "重新命名"],
  ["save", "Save", "שמירה", "حفظ", "Guardar", "保存", "Сохранить", "儲存"],
  ["tooManyWords", "A name has at most 5 words.", "שם יכול להכיל עד 5 מילים.", "يتكون الاسم من 5 كلمات على الأكثر.", "Un nombre tiene como máximo 5 palabras.", "名前は5語までです。", "В названии не больше 5 слов.", "名稱最多 5 個詞。"],
  ['back', 'Back', 'חזרה', 'رجوع', 'Atrás', '戻る', 'Назад', '返回'],
]);
