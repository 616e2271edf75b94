// Confirmations when leaving a share.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  [
    'lastLeaveBody',
    'You are the only member of “{{title}}”. If you leave, the sharing ends; the items stay on this device.',
    'אתה החבר היחיד ב„{{title}}”. אם תעזוב, השיתוף יסתיים; הפריטים יישארו במכשיר הזה.',
    'أنت العضو الوحيد في «{{title}}». إذا غادرت، تنتهي المشاركة؛ تبقى العناصر على هذا الجهاز.',
    'Eres el único miembro de «{{title}}». Si sales, se deja de compartir; los elementos se quedan en este dispositivo.',
    '「{{title}}」のメンバーはあなただけです。退出すると共有が終了します。項目はこのデバイスに残ります。',
    'Кроме вас, в «{{title}}» никого нет. Если вы выйдете, совместный доступ закончится; всё останется на этом устройстве.',
    '你是「{{title}}」唯一的成員。離開後共用將結束；項目會保留在此裝置上。',
  ],
  [
    'ownerLeaveBody',
    'You shared “{{title}}”. If you leave, {{name}} becomes its owner; the items stay on this device.',
    'שיתפת את „{{title}}”. אם תעזוב, הבעלות תעבור אל {{name}}; הפריטים יישארו במכשיר הזה.',
    'لقد شاركت «{{title}}». إذا غادرت، تنتقل الملكية إلى {{name}}؛ تبقى العناصر على هذا الجهاز.',
    'Compartiste «{{title}}». Si sales, la propiedad pasa a {{name}}; los elementos se quedan en este dispositivo.',
    '「{{title}}」はあなたが共有しました。退出すると、{{name}}さんがオーナーになります。項目はこのデバイスに残ります。',
    'Вы поделились «{{title}}». Если вы выйдете, владельцем станет {{name}}; всё останется на этом устройстве.',
    '「{{title}}」是你共用的。離開後，{{name}} 將成為擁有者；項目會保留在此裝置上。',
  ],
], {
  he: [
    ['lastLeaveBody', 'את החברה היחידה ב„{{title}}”. אם תעזבי, השיתוף יסתיים; הפריטים יישארו במכשיר הזה.'],
    ['ownerLeaveBody', 'שיתפת את „{{title}}”. אם תעזבי, הבעלות תעבור אל {{name}}; הפריטים יישארו במכשיר הזה.'],
  ],
  ar: [
    ['lastLeaveBody', 'أنتِ العضوة الوحيدة في «{{title}}». إذا غادرتِ، تنتهي المشاركة؛ تبقى العناصر على هذا الجهاز.'],
    ['ownerLeaveBody', 'لقد شاركتِ «{{title}}». إذا غادرتِ، تنتقل الملكية إلى {{name}}؛ تبقى العناصر على هذا الجهاز.'],
  ],
  es: [
    ['lastLeaveBody', 'Eres la única miembro de «{{title}}». Si sales, se deja de compartir; los elementos se quedan en este dispositivo.'],
  ],
});
