import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['somethingWrong', 'Something went wrong', 'משהו השתבש', 'حدث خطأ ما', 'Algo salió mal', '問題が発生しました', 'Что-то пошло не так', '發生錯誤'],
  ['tryAgain', 'Try again', 'נסו שוב', 'إعادة المحاولة', 'Intentar de nuevo', 'もう一度試す', 'Попробовать снова', '再試一次'],
]);
