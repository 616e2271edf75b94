// Field labels of supplier cards.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['contact', 'Contact person', 'איש קשר', 'جهة الاتصال', 'Persona de contacto', '担当者', 'Контактное лицо', '聯絡人'],
  ['field', 'Field', 'תחום', 'المجال', 'Sector', '分野', 'Сфера', '領域'],
  ["name", "Supplier name", "שם הספק", "اسم المورّد", "Nombre del proveedor", "仕入先名", "Название поставщика", "供應商名稱"],
  ["new", "New supplier", "ספק חדש", "مورّد جديد", "Nuevo proveedor", "新しい仕入先", "Новый поставщик", "新供應商"],
]);
