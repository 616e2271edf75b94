import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['showProfile', 'Personal and business profile', 'פרופיל אישי ועסקי', 'الملف الشخصي والتجاري', 'Perfil personal y de empresa', '個人とビジネスのプロフィール', 'Личный и деловой профиль', '個人與商業檔案'],
  ['emptyCore', 'Empty core', 'ליבה ריקה', 'نواة فارغة', 'Núcleo vacío', '空のコア', 'Пустое ядро', '空核心'],
  [
    'lockedAction',
    "This action isn't available in a built-in core",
    'הפעולה הזו לא זמינה בליבה מובנית',
    'هذا الإجراء غير متاح في نواة مدمجة',
    'Esta acción no está disponible en un núcleo integrado',
    'この操作は組み込みのコアでは使えません',
    'Это действие недоступно во встроенном ядре',
    '內建核心無法使用此動作',
  ],
]);
