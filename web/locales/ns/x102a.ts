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
  ["placeTitle", "Put the card in a list", "העברת הכרטיס לרשימה", "وضع البطاقة في قائمة", "Poner la tarjeta en una lista", "カードをリストに入れる", "Поместить карточку в список", "將卡片放入清單"],
  ["placeBody", "“{{name}}” is alone in its own list. Choose a list to keep it in.", "„{{name}}” נמצא לבד ברשימה משלו. אפשר לבחור רשימה שבה יישמר.", "«{{name}}» وحدها في قائمة خاصة بها. اختر قائمة لحفظها فيها.", "«{{name}}» está sola en su propia lista. Elige una lista donde guardarla.", "「{{name}}」は専用のリストに1枚だけあります。入れるリストを選んでください。", "«{{name}}» одна в отдельном списке. Выберите список для неё.", "「{{name}}」單獨在自己的清單中，請選擇要放入的清單。"],
  ["placeCount", { one: "One card waits to be placed.", other: "{{count}} cards wait to be placed." }, { one: "כרטיס אחד ממתין לשיבוץ.", other: "{{count}} כרטיסים ממתינים לשיבוץ." }, { one: "بطاقة واحدة بانتظار وضعها.", other: "{{count}} بطاقات بانتظار وضعها." }, { one: "Una tarjeta espera su lista.", other: "{{count}} tarjetas esperan su lista." }, { one: "{{count}}枚のカードが待っています。", other: "{{count}}枚のカードが待っています。" }, { one: "Ждут размещения: {{count}}", other: "Ждут размещения: {{count}}" }, { one: "{{count}} 張卡片等待放入。", other: "{{count}} 張卡片等待放入。" }],
  ["placeNone", "There is no list that can take the card yet.", "עדיין אין רשימה שיכולה לקבל את הכרטיס.", "لا توجد بعد قائمة يمكنها استقبال البطاقة.", "Aún no hay ninguna lista que pueda recibir la tarjeta.", "カードを入れられるリストがまだありません。", "Пока нет списка, куда можно поместить карточку.", "目前還沒有可放入此卡片的清單。"],
],
  {
    ar: [['cardInGroup', 'تحتوي هذه القائمة على بطاقة واحدة، لذا لا يمكن وضعها في مجلد. انقلي البطاقة إلى قائمة في المجلد بدلًا من ذلك.']],
  },
);
