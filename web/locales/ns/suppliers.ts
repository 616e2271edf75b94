// Field labels of supplier cards.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['contact', 'Contact person', 'איש קשר', 'جهة الاتصال', 'Persona de contacto', '担当者', 'Контактное лицо', '聯絡人'],
  ['field', 'Field', 'תחום', 'المجال', 'Sector', '分野', 'Сфера', '領域'],
]);
