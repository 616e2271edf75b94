import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ["card", "A smart card keeps a person or a subject with its details and tasks.", "כרטיס חכם מרכז אדם או נושא עם הפרטים והמשימות שלו.", "تجمع البطاقة الذكية شخصًا أو موضوعًا مع تفاصيله ومهامه.", "Una tarjeta inteligente reúne a una persona o un tema con sus datos y tareas.", "スマートカードは人や案件の情報とタスクをまとめます。", "Умная карточка хранит человека или тему с данными и задачами.", "智慧卡片整理一個人或主題的資料與任務。"],
  ["list", "A list holds tasks. Write one in the box above; tick it when it is done.", "רשימה מחזיקה משימות. כותבים משימה בתיבה למעלה ומסמנים כשהיא בוצעה.", "تحتوي القائمة على المهام. اكتب مهمة في المربع أعلاه وعلّمها عند إنجازها.", "Una lista guarda tareas. Escribe una arriba y márcala cuando esté hecha.", "リストにはタスクが入ります。上の欄に書き、終わったらチェックします。", "В списке хранятся задачи. Напишите задачу в поле сверху и отметьте, когда выполните.", "清單存放任務。在上方輸入任務，完成後打勾。"],
  ["folder", "This card holds files and tasks.", "הכרטיס מחזיק קבצים ומשימות.", "تحتوي هذه البطاقة على ملفات ومهام.", "Esta tarjeta guarda archivos y tareas.", "このカードにはファイルとタスクが入ります。", "В этой карточке файлы и задачи.", "此卡片存放檔案與任務。"],
], {
  ar: [
    ["list", "تحتوي القائمة على المهام. اكتبي مهمة في المربع أعلاه وعلّميها عند إنجازها."],
  ],
});
