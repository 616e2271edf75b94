// Supplier list texts; older "listTypes.suppliers.*" keys lead here.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  [
    'cardInGroup',
    'This list holds a single card, so it cannot go into a folder. Move the card into a list of the folder instead.',
    'רשימה זו מכילה כרטיס יחיד, ולכן אי אפשר להכניס אותה לתיקייה. אפשר להעביר את הכרטיס לרשימה שבתיקייה.',
    'تحتوي هذه القائمة على بطاقة واحدة، لذا لا يمكن وضعها في مجلد. انقل البطاقة إلى قائمة في المجلد بدلًا من ذلك.',
    'Esta lista contiene una sola tarjeta, así que no puede ir a una carpeta. Mueve la tarjeta a una lista de la carpeta.',
    'このリストはカード1枚だけなので、フォルダーに入れられません。代わりにカードをフォルダー内のリストへ移動してください。',
    'В этом списке одна карточка, поэтому его нельзя положить в папку. Перенесите карточку в список этой папки.',
    '此清單只有一張卡片，因此無法放進資料夾。請改為把卡片移到資料夾中的清單。',
  ],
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
],
  {
    ar: [['cardInGroup', 'تحتوي هذه القائمة على بطاقة واحدة، لذا لا يمكن وضعها في مجلد. انقلي البطاقة إلى قائمة في المجلد بدلًا من ذلك.']],
  },
);
