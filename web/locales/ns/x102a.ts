// Supplier list texts; older "listTypes.suppliers.*" keys lead here.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['sup_name', 'Suppliers', 'ספקים', 'الموردون', 'Proveedores', '仕入先', 'Поставщики', '供應商'],
  [
    'sup_desc',
    'A card for each supplier with contact details and orders.',
    'כרטיס לכל ספק עם פרטי קשר והזמנות.',
    'بطاقة لكل مورد مع بيانات الاتصال والطلبات.',
    'Una tarjeta por proveedor con sus datos de contacto y pedidos.',
    '仕入先ごとに連絡先と注文をまとめたカード。',
    'Карточка на каждого поставщика с контактами и заказами.',
    '每家供應商一張卡片，含聯絡資料與訂單。',
  ],
]);
