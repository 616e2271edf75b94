import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  [
    'ownerOnlyDeleteShort',
    'Only the person who shared it can delete it',
    'רק מי ששיתף יכול למחוק',
    'لا يمكن حذفه إلا لمن شاركه',
    'Solo quien lo compartió puede eliminarlo',
    '削除できるのは共有した人だけです',
    'Удалить может только тот, кто поделился',
    '只有分享者可以刪除',
  ],
  [
    'ownerOnlyMove',
    'Only the person who shared the folder can add lists to it or remove lists from it',
    'רק מי ששיתף את התיקייה יכול להוסיף לה רשימות או להוציא ממנה רשימות',
    'لا يمكن إضافة قوائم إلى المجلد أو إزالتها منه إلا لمن شاركه',
    'Solo quien compartió la carpeta puede añadirle o quitarle listas',
    'フォルダーにリストを追加・削除できるのは、共有した人だけです',
    'Добавлять списки в папку и убирать их может только тот, кто ею поделился',
    '只有分享此資料夾的人可以加入或移除清單',
  ],
  [
    'viewOnlyBlocked',
    'Shared with you as view only – it can’t be changed',
    'שותף איתך לצפייה בלבד – אי אפשר לשנות',
    'تمت مشاركته معك للعرض فقط – لا يمكن تغييره',
    'Compartido contigo solo para ver: no se puede cambiar',
    '閲覧のみで共有されています。変更できません',
    'Доступ только для просмотра — изменить нельзя',
    '僅供檢視的分享項目，無法變更',
  ],
]);
