import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["ruleIntoCard", "A repeating task cannot go into this card. Move it into a list instead.", "משימה חוזרת לא יכולה להיכנס לכרטיס הזה. אפשר להעביר אותה לרשימה.", "لا يمكن نقل مهمة متكررة إلى هذه البطاقة. انقلها إلى قائمة بدلًا من ذلك.", "Una tarea que se repite no puede ir a esta tarjeta. Muévela a una lista.", "繰り返しタスクはこのカードに入れられません。リストへ移動してください。", "Повторяющуюся задачу нельзя поместить в эту карточку. Перенесите её в список.", "重複任務不能放入此卡片，請改移到清單。"],
], {
  ar: [
    ["ruleIntoCard", "لا يمكن نقل مهمة متكررة إلى هذه البطاقة. انقليها إلى قائمة بدلًا من ذلك."],
  ],
});
