// Moving a folder into or out of a shared drawer.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    [
      'ownerOnlyMove',
      'Only the owner of a shared drawer can move folders into it or out of it.',
      'רק מי ששיתף את המגירה יכול להעביר אליה תיקיות או להוציא אותן ממנה.',
      'لا يستطيع نقل المجلدات إلى الدرج المشترك أو منه إلا مالكه.',
      'Solo quien compartió el cajón puede meter carpetas en él o sacarlas.',
      '共有の引き出しにフォルダーを出し入れできるのは、共有した人だけです。',
      'Перемещать папки в общий ящик и из него может только его владелец.',
      '只有共用抽屜的擁有者可以將資料夾移入或移出。',
    ],
    [
      'conflictOthers',
      'This folder, or a list in it, was shared with you by someone else, so it cannot go into a shared drawer.',
      'התיקייה הזו, או רשימה שבה, שותפה איתך על ידי מישהו אחר, ולכן אי אפשר להכניס אותה למגירה משותפת.',
      'هذا المجلد، أو قائمة فيه، شاركه معك شخص آخر، لذا لا يمكن وضعه في درج مشترك.',
      'Otra persona compartió contigo esta carpeta, o una lista suya, así que no puede ir a un cajón compartido.',
      'このフォルダー（またはその中のリスト）は他の人から共有されたため、共有の引き出しには入れられません。',
      'Доступ к этой папке (или к списку в ней) вам дал другой пользователь, поэтому её нельзя положить в общий ящик.',
      '此資料夾或其中的清單是別人與你共用的，因此無法放進共用抽屜。',
    ],
    [
      'leaveTitle',
      'Move “{{name}}” out of the shared drawer?',
      'להוציא את „{{name}}” מהמגירה המשותפת?',
      'نقل «{{name}}» خارج الدرج المشترك؟',
      '¿Sacar «{{name}}» del cajón compartido?',
      '「{{name}}」を共有の引き出しから出しますか？',
      'Убрать «{{name}}» из общего ящика?',
      '要將「{{name}}」移出共用抽屜嗎？',
    ],
    [
      'leaveBody',
      '“{{name}}” is shared as part of the drawer “{{folder}}”. After the move, the people who share that drawer no longer see it.',
      '„{{name}}” משותפת כחלק מהמגירה „{{folder}}”. אחרי ההעברה, מי שמשתתפים במגירה הזו לא יראו אותה עוד.',
      '«{{name}}» مشترك ضمن الدرج «{{folder}}». بعد النقل لن يراه المشاركون في ذلك الدرج.',
      '«{{name}}» se comparte como parte del cajón «{{folder}}». Después de moverla, quienes comparten ese cajón ya no la verán.',
      '「{{name}}」は引き出し「{{folder}}」の一部として共有されています。移動すると、その引き出しを共有している人には表示されなくなります。',
      '«{{name}}» открыта вместе с ящиком «{{folder}}». После перемещения участники этого ящика перестанут её видеть.',
      '「{{name}}」是作為抽屜「{{folder}}」的一部分共用的。移動後，共用該抽屜的人將不再看到它。',
    ],
    [
      'leaveKeep',
      '“{{name}}” keeps its own share. People who see it only through the drawer no longer see it after the move.',
      '„{{name}}” שומרת על השיתוף שלה. מי שרואים אותה רק דרך המגירה לא יראו אותה עוד אחרי ההעברה.',
      'يحتفظ «{{name}}» بمشاركته الخاصة. من يرونه عبر الدرج فقط لن يروه بعد النقل.',
      '«{{name}}» conserva su propio uso compartido. Quienes solo la ven a través del cajón dejarán de verla después de moverla.',
      '「{{name}}」自体の共有はそのまま残ります。引き出し経由でだけ見ている人には、移動後は表示されません。',
      'У «{{name}}» остаётся собственный доступ. Те, кто видит её только через ящик, после перемещения перестанут её видеть.',
      '「{{name}}」會保留自己的共用。只透過抽屜看到它的人，移動後將不再看到它。',
    ],
    ['leaveConfirm', 'Move', 'להעביר', 'نقل', 'Mover', '移動', 'Переместить', '移動'],
    ['message', '{{name}} invites you to the drawer “{{title}}” in Tallora: {{url}}', '{{name}} מזמין/ה אותך למגירה „{{title}}” בטלורה: {{url}}', 'يدعوك {{name}} إلى الدرج «{{title}}» في Tallora: {{url}}', '{{name}} te invita al cajón «{{title}}» en Tallora: {{url}}', '{{name}} さんが Tallora の引き出し「{{title}}」に招待しています：{{url}}', '{{name}} приглашает вас в ящик «{{title}}» в Tallora: {{url}}', '{{name}} 邀請你加入 Tallora 的抽屜「{{title}}」：{{url}}'],
    ['hint', 'Everyone in the drawer sees all its folders, also folders added later.', 'כל מי שבמגירה רואה את כל התיקיות שבה, גם תיקיות שיתווספו בהמשך.', 'يرى كل من في الدرج جميع مجلداته، حتى المجلدات التي تُضاف لاحقًا.', 'Todos los del cajón ven todas sus carpetas, también las que se añadan después.', '引き出しのメンバーは、後から追加されたものも含めすべてのフォルダーを見られます。', 'Все участники ящика видят все его папки, в том числе добавленные позже.', '抽屜中的每個人都能看到其中所有資料夾，包括之後加入的。'],
    ['invite', 'Drawer “{{title}}” · {{role}}', 'המגירה „{{title}}” · {{role}}', 'الدرج «{{title}}» · {{role}}', 'Cajón «{{title}}» · {{role}}', '引き出し「{{title}}」・{{role}}', 'Ящик «{{title}}» · {{role}}', '抽屜「{{title}}」 · {{role}}'],
  ],
);
