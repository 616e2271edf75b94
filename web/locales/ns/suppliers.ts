// Field labels of supplier cards.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['chooseTitle', 'Choose a supplier', 'בחירת ספק', 'اختيار مورّد', 'Elegir proveedor', '仕入先を選ぶ', 'Выбрать поставщика', '選擇供應商'],
  ['chosen', 'Supplier: {{name}}', 'ספק: {{name}}', 'المورّد: {{name}}', 'Proveedor: {{name}}', '仕入先：{{name}}', 'Поставщик: {{name}}', '供應商：{{name}}'],
  ['noSupplier', 'No supplier', 'ללא ספק', 'بلا مورّد', 'Sin proveedor', '仕入先なし', 'Без поставщика', '不指定供應商'],
  ['taskSupplier', 'Supplier of this task', 'הספק של המשימה', 'مورّد هذه المهمة', 'Proveedor de esta tarea', 'このタスクの仕入先', 'Поставщик этой задачи', '此任務的供應商'],
  ['contact', 'Contact person', 'איש קשר', 'جهة الاتصال', 'Persona de contacto', '担当者', 'Контактное лицо', '聯絡人'],
  ['field', 'Field', 'תחום', 'المجال', 'Sector', '分野', 'Сфера', '領域'],
  ["name", "Supplier name", "שם הספק", "اسم المورّد", "Nombre del proveedor", "仕入先名", "Название поставщика", "供應商名稱"],
  ["new", "New supplier", "ספק חדש", "مورّد جديد", "Nuevo proveedor", "新しい仕入先", "Новый поставщик", "新供應商"],
]);
