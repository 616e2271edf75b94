import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["new", "New drawer", "מגירה חדשה", "درج جديد", "Nuevo cajón", "新しい引き出し", "Новый ящик", "新抽屜"],
  ['title', 'Drawers', 'מגירות', 'الأدراج', 'Cajones', '引き出し', 'Ящики', '抽屜'],
  ['subtitle', 'Drawers gather folders that belong together.', 'מגירות מקבצות תיקיות ששייכות זו לזו.', 'تجمع الأدراج المجلدات التي تنتمي معًا.', 'Los cajones reúnen carpetas que van juntas.', '引き出しは関連するフォルダーをまとめます。', 'Ящики собирают папки, которые связаны между собой.', '抽屜把相關的資料夾收在一起。'],
  ['emptyTitle', 'No drawers yet', 'עדיין אין מגירות', 'لا توجد أدراج بعد', 'Aún no hay cajones', 'まだ引き出しはありません', 'Ящиков пока нет', '還沒有抽屜'],
  ['addGroup', 'New folder in this drawer', 'תיקייה חדשה במגירה', 'مجلد جديد في هذا الدرج', 'Nueva carpeta en este cajón', 'この引き出しに新しいフォルダー', 'Новая папка в этом ящике', '在此抽屜新增資料夾'],
  [
    'count',
    { one: "1 folder", other: "{{count}} folders" },
    { one: "תיקייה אחת", other: "{{count}} תיקיות" },
    { one: "مجلد واحد", other: "عدد المجلدات: {{count}}" },
    { one: "1 carpeta", other: "{{count}} carpetas" },
    { other: "フォルダー{{count}}個" },
    { one: "{{count}} папка", other: "папок: {{count}}" },
    { other: "{{count}} 個資料夾" },
  ],
  ['delete', 'Delete drawer', 'מחיקת המגירה', 'حذف الدرج', 'Eliminar cajón', '引き出しを削除', 'Удалить ящик', '刪除抽屜'],
  ['deleteBody', 'The drawer is deleted; its folders stay, in no drawer.', 'המגירה תימחק; התיקיות שבה יישארו, ללא מגירה.', 'سيُحذف الدرج؛ وتبقى مجلداته بلا درج.', 'Se elimina el cajón; sus carpetas se quedan, sin cajón.', '引き出しは削除され、中のフォルダーは引き出しなしで残ります。', 'Ящик будет удалён, его папки останутся вне ящиков.', '抽屜會被刪除，其中的資料夾會保留，不屬於任何抽屜。'],
  ['inCabinet', 'In the drawer {{name}}', 'במגירה {{name}}', 'في الدرج {{name}}', 'En el cajón {{name}}', '引き出し「{{name}}」の中', 'В ящике «{{name}}»', '在抽屜「{{name}}」中'],
  ['inNone', 'In no drawer', 'לא בשום מגירה', 'ليس في أي درج', 'En ningún cajón', 'どの引き出しにもありません', 'Не в ящике', '不在任何抽屜中'],
  ['inOther', 'in another drawer', 'במגירה אחרת', 'في درج آخر', 'en otro cajón', '別の引き出し', 'в другом ящике', '在其他抽屜'],
  ['manage', 'Folders of the drawer', 'תיקיות המגירה', 'مجلدات الدرج', 'Carpetas del cajón', '引き出しのフォルダー', 'Папки ящика', '抽屜的資料夾'],
  ['moveTo', 'Move to a drawer', 'העברה למגירה', 'نقل إلى درج', 'Mover a un cajón', '引き出しへ移動', 'Переместить в ящик', '移到抽屜'],
  ['movedIn', '{{group}} moved into {{name}}', '{{group}} הועברה אל {{name}}', 'نُقل {{group}} إلى {{name}}', '{{group}} se movió a {{name}}', '{{group}}を{{name}}に移動しました', '«{{group}}» перемещена в «{{name}}»', '已將 {{group}} 移到 {{name}}'],
  ['noGroups', 'There are no folders yet.', 'עדיין אין תיקיות.', 'لا توجد مجلدات بعد.', 'Aún no hay carpetas.', 'まだフォルダーはありません。', 'Папок пока нет.', '還沒有資料夾。'],
  ['removeFrom', 'Take out of the drawer', 'הוצאה מהמגירה', 'إخراج من الدرج', 'Sacar del cajón', '引き出しから出す', 'Вынуть из ящика', '從抽屜移出'],
  ['rename', 'Rename drawer', 'שינוי שם המגירה', 'إعادة تسمية الدرج', 'Renombrar cajón', '引き出しの名前を変更', 'Переименовать ящик', '重新命名抽屜'],
  ['settingsHint', 'A drawer holds folders. A new drawer appears on the Drawers tab.', 'מגירה מחזיקה תיקיות. מגירה חדשה מופיעה בלשונית המגירות.', 'الدرج يضم المجلدات. يظهر الدرج الجديد في تبويب الأدراج.', 'Un cajón contiene carpetas. Un cajón nuevo aparece en la pestaña Cajones.', '引き出しはフォルダーをまとめます。新しい引き出しは「引き出し」タブに表示されます。', 'Ящик содержит папки. Новый ящик появится на вкладке «Ящики».', '抽屜用來收納資料夾。新抽屜會出現在「抽屜」分頁。'],
]);
