import { fromRows } from '../types';

export default fromRows([
  ["settings", "Your name, language, reminders, sounds and text size. Changes are kept when you press Save.", "השם, השפה, התזכורות, הצלילים וגודל הטקסט. השינויים נשמרים בלחיצה על שמירה.", "الاسم واللغة والتذكيرات والأصوات وحجم النص. تُحفظ التغييرات عند الضغط على حفظ.", "Tu nombre, idioma, recordatorios, sonidos y tamaño del texto. Los cambios se guardan al pulsar Guardar.", "名前、言語、リマインダー、サウンド、文字の大きさ。「保存」を押すと変更が保存されます。", "Имя, язык, напоминания, звуки и размер текста. Изменения сохраняются кнопкой «Сохранить».", "名稱、語言、提醒、音效與文字大小。按下儲存後變更才會保留。"],
  ["help", "Short guides to every part of the program.", "מדריכים קצרים לכל חלקי התוכנה.", "أدلة قصيرة لكل أجزاء البرنامج.", "Guías breves de cada parte del programa.", "プログラムの各部分の短いガイドです。", "Краткие руководства по всем частям программы.", "程式各部分的簡短說明。"],
  // key, en, he, ar, es, ja, ru, zh
  ["card", "A smart card keeps a person or a subject with its details and tasks.", "כרטיס חכם מרכז אדם או נושא עם הפרטים והמשימות שלו.", "تجمع البطاقة الذكية شخصًا أو موضوعًا مع تفاصيله ومهامه.", "Una tarjeta inteligente reúne a una persona o un tema con sus datos y tareas.", "スマートカードは人や案件の情報とタスクをまとめます。", "Умная карточка хранит человека или тему с данными и задачами.", "智慧卡片整理一個人或主題的資料與任務。"],
  ["list", "A list holds tasks. Write one in the box above; tick it when it is done.", "רשימה מחזיקה משימות. כותבים משימה בתיבה למעלה ומסמנים כשהיא בוצעה.", "تحتوي القائمة على المهام. اكتب مهمة في المربع أعلاه وعلّمها عند إنجازها.", "Una lista guarda tareas. Escribe una arriba y márcala cuando esté hecha.", "リストにはタスクが入ります。上の欄に書き、終わったらチェックします。", "В списке хранятся задачи. Напишите задачу в поле сверху и отметьте, когда выполните.", "清單存放任務。在上方輸入任務，完成後打勾。"],
  ["folder", "This card holds files and tasks.", "הכרטיס מחזיק קבצים ומשימות.", "تحتوي هذه البطاقة على ملفات ومهام.", "Esta tarjeta guarda archivos y tareas.", "このカードにはファイルとタスクが入ります。", "В этой карточке файлы и задачи.", "此卡片存放檔案與任務。"],
  ['group', 'A folder gathers lists that belong together.', 'תיקייה מקבצת רשימות ששייכות זו לזו.', 'يجمع المجلد القوائم التي تنتمي معًا.', 'Una carpeta reúne listas que van juntas.', 'フォルダーは関連するリストをまとめます。', 'Папка объединяет связанные списки.', '資料夾收納彼此相關的清單。'],
  ['groups', 'Drag a folder to change the order.', 'גרירת תיקייה משנה את הסדר.', 'اسحب مجلدًا لتغيير الترتيب.', 'Arrastra una carpeta para cambiar el orden.', 'フォルダーをドラッグすると順番を変えられます。', 'Перетащите папку, чтобы изменить порядок.', '拖曳資料夾可變更順序。'],
  ['recent', 'The lists, folders, cards and tasks you used last.', 'הרשימות, התיקיות, הכרטיסים והמשימות האחרונים שבשימוש.', 'القوائم والمجلدات والبطاقات والمهام التي استخدمتها مؤخرًا.', 'Las listas, carpetas, fichas y tareas que usaste por última vez.', '最近使ったリスト、フォルダー、カード、タスクです。', 'Списки, папки, карточки и задачи, которыми вы пользовались недавно.', '你最近使用的清單、資料夾、卡片與任務。'],
  ['search', 'Finds lists, folders, cards and tasks as you type.', 'מוצא רשימות, תיקיות, כרטיסים ומשימות תוך כדי הקלדה.', 'يجد القوائم والمجلدات والبطاقات والمهام أثناء الكتابة.', 'Encuentra listas, carpetas, fichas y tareas mientras escribes.', '入力に合わせてリスト、フォルダー、カード、タスクを検索します。', 'Находит списки, папки, карточки и задачи по мере ввода.', '輸入時即可找到清單、資料夾、卡片與任務。'],
], {
  ar: [
    ["list", "تحتوي القائمة على المهام. اكتبي مهمة في المربع أعلاه وعلّميها عند إنجازها."],
  ],
});
