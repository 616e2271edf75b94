// Names of the icons a list can take, for the icon picker's cells.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['list', 'List', 'רשימה', 'قائمة', 'Lista', 'リスト', 'Список', '清單'],
  ['briefcase', 'Briefcase', 'תיק עבודה', 'حقيبة', 'Maletín', 'かばん', 'Портфель', '公事包'],
  ['cart', 'Cart', 'עגלת קניות', 'عربة تسوق', 'Carrito', 'カート', 'Корзина', '購物車'],
  ['heart', 'Heart', 'לב', 'قلب', 'Corazón', 'ハート', 'Сердце', '愛心'],
  ['school', 'School', 'בית ספר', 'مدرسة', 'Escuela', '学校', 'Школа', '學校'],
  ['home', 'Home', 'בית', 'منزل', 'Casa', '家', 'Дом', '家'],
  ['wallet', 'Wallet', 'ארנק', 'محفظة', 'Cartera', '財布', 'Кошелёк', '錢包'],
  ['people', 'People', 'אנשים', 'أشخاص', 'Personas', '人々', 'Люди', '人們'],
  ['car', 'Car', 'רכב', 'سيارة', 'Coche', '車', 'Машина', '汽車'],
  ['airplane', 'Airplane', 'מטוס', 'طائرة', 'Avión', '飛行機', 'Самолёт', '飛機'],
  ['barbell', 'Fitness', 'כושר', 'لياقة', 'Ejercicio', 'フィットネス', 'Спорт', '健身'],
  ['restaurant', 'Restaurant', 'מסעדה', 'مطعم', 'Restaurante', 'レストラン', 'Ресторан', '餐廳'],
  ['paw', 'Pets', 'חיות מחמד', 'حيوانات أليفة', 'Mascotas', 'ペット', 'Питомцы', '寵物'],
  ['leaf', 'Leaf', 'עלה', 'ورقة شجر', 'Hoja', '葉っぱ', 'Лист', '葉子'],
  ['construct', 'Tools', 'כלים', 'أدوات', 'Herramientas', '工具', 'Инструменты', '工具'],
  ['gift', 'Gift', 'מתנה', 'هدية', 'Regalo', 'ギフト', 'Подарок', '禮物'],
  ['document-text', 'Document', 'מסמך', 'مستند', 'Documento', '書類', 'Документ', '文件'],
  ['laptop', 'Laptop', 'מחשב נייד', 'حاسوب محمول', 'Portátil', 'ノートパソコン', 'Ноутбук', '筆電'],
  ['desktop', 'Computer', 'מחשב', 'حاسوب', 'Ordenador', 'パソコン', 'Компьютер', '電腦'],
  ['book', 'Book', 'ספר', 'كتاب', 'Libro', '本', 'Книга', '書本'],
  ['musical-notes', 'Music', 'מוזיקה', 'موسيقى', 'Música', '音楽', 'Музыка', '音樂'],
  ['medkit', 'Health', 'בריאות', 'صحة', 'Salud', '健康', 'Здоровье', '健康'],
  ['bulb', 'Ideas', 'רעיונות', 'أفكار', 'Ideas', 'アイデア', 'Идеи', '點子'],
  ['shirt', 'Clothes', 'בגדים', 'ملابس', 'Ropa', '服', 'Одежда', '衣服'],
  ['star', 'Star', 'כוכב', 'نجمة', 'Estrella', '星', 'Звезда', '星星'],
  ['sunny', 'Sun', 'שמש', 'شمس', 'Sol', '太陽', 'Солнце', '太陽'],
]);
