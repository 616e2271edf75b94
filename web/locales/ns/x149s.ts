// Sharing a core.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['conflictOthers', 'Something in this core is shared by someone else, so the core can’t be shared.', 'משהו בליבה הזו משותף על ידי מישהו אחר, ולכן אי אפשר לשתף את הליבה.', 'شيء في هذه النواة يشاركه شخص آخر، لذا لا يمكن مشاركة النواة.', 'Algo de este núcleo lo comparte otra persona, así que el núcleo no se puede compartir.', 'このコアの中に他の人が共有しているものがあるため、コアは共有できません。', 'Чем-то в этом ядре поделился кто-то другой, поэтому ядром поделиться нельзя.', '此核心中有項目由他人共用，因此無法共用此核心。'],
  ['hint', 'Everyone you invite sees every drawer, folder and list of the core, and what you add to it later.', 'כל מי שתזמינו יראה את כל המגירות, התיקיות והרשימות של הליבה, וגם מה שיתווסף אליה אחר כך.', 'كل من تدعوه يرى كل الأدراج والمجلدات والقوائم في النواة، وما تضيفه إليها لاحقًا.', 'Quien invites verá todos los cajones, carpetas y listas del núcleo, y lo que añadas después.', '招待した人は、コアのすべての引き出し、フォルダー、リストと、後から追加したものを見られます。', 'Приглашённые увидят все ящики, папки и списки ядра, а также то, что вы добавите позже.', '受邀的人會看到此核心的所有抽屜、資料夾和清單，以及之後新增的內容。'],
  ['message', '{{name}} invites you to the core “{{title}}” in Tallora: {{url}}', '{{name}} מזמין/ה אותך לליבה „{{title}}” בטלורה: {{url}}', 'يدعوك {{name}} إلى النواة «{{title}}» في Tallora: {{url}}', '{{name}} te invita al núcleo «{{title}}» en Tallora: {{url}}', '{{name}} さんが Tallora のコア「{{title}}」に招待しています：{{url}}', '{{name}} приглашает вас в ядро «{{title}}» в Tallora: {{url}}', '{{name}} 邀請你加入 Tallora 的核心「{{title}}」：{{url}}'],
  ['invite', 'Core “{{title}}” · {{role}}', 'הליבה „{{title}}” · {{role}}', 'النواة «{{title}}» · {{role}}', 'Núcleo «{{title}}» · {{role}}', 'コア「{{title}}」・{{role}}', 'Ядро «{{title}}» · {{role}}', '核心「{{title}}」 · {{role}}'],
]);
