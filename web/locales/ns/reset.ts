// Resetting all data and taking the reset back.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['continueBtn', 'Continue', 'המשך', 'متابعة', 'Continuar', '続ける', 'Продолжить', '繼續'],
  ['button', 'Reset all data', 'איפוס כל הנתונים', 'إعادة ضبط كل البيانات', 'Restablecer todos los datos', 'すべてのデータをリセット', 'Сбросить все данные', '重設所有資料'],
  ['tooSoonTitle', 'Not yet', 'עדיין לא', 'ليس بعد', 'Todavía no', 'まだできません', 'Пока нельзя', '目前還不行'],
  ['warn1Title', 'Reset all data?', 'לאפס את כל הנתונים?', 'إعادة ضبط كل البيانات؟', '¿Restablecer todos los datos?', 'すべてのデータをリセットしますか？', 'Сбросить все данные?', '要重設所有資料嗎？'],
  ['warn1', 'Every list, note and record of the account starts over, on every device. For 24 hours the reset can be taken back.', 'כל הרשימות, הפתקים והרשומות בחשבון יתחילו מחדש, בכל המכשירים. במשך 24 שעות אפשר לבטל את האיפוס.', 'ستبدأ كل القوائم والملاحظات والسجلات في الحساب من جديد، على كل الأجهزة. يمكن التراجع عن إعادة الضبط خلال 24 ساعة.', 'Todas las listas, notas y registros de la cuenta empiezan de cero, en todos los dispositivos. Durante 24 horas se puede deshacer.', 'アカウントのリスト、メモ、記録はすべてのデバイスで初期状態に戻ります。24時間以内なら元に戻せます。', 'Все списки, заметки и записи аккаунта начнутся заново на всех устройствах. В течение 24 часов сброс можно отменить.', '帳戶中的所有清單、筆記和紀錄都會在每部裝置上重新開始。24 小時內可以復原。'],
  ['warn2Title', 'Are you sure?', 'בטוח?', 'هل أنت متأكد؟', '¿Seguro?', '本当によろしいですか？', 'Вы уверены?', '確定嗎？'],
  ['warn2', 'Everything you made in Tallora will be cleared.', 'כל מה שנוצר ב-Tallora יימחק.', 'سيُمسح كل ما أنشأته في Tallora.', 'Se borrará todo lo que creaste en Tallora.', 'Tallora で作ったものはすべて消去されます。', 'Всё, что создано в Tallora, будет удалено.', '你在 Tallora 建立的一切都會清除。'],
  ['confirm', 'Reset', 'איפוס', 'إعادة الضبط', 'Restablecer', 'リセット', 'Сбросить', '重設'],
  ['countdownTitle', 'Resetting all data in', 'איפוס כל הנתונים בעוד', 'إعادة ضبط كل البيانات خلال', 'Se restablecen todos los datos en', 'すべてのデータをリセットするまで', 'Сброс всех данных через', '即將重設所有資料'],
  ['cancelReset', 'Stop the reset', 'עצירת האיפוס', 'إيقاف إعادة الضبط', 'Detener el restablecimiento', 'リセットを中止', 'Остановить сброс', '停止重設'],
  ['countdownLabel', 'Take the reset back', 'ביטול האיפוס', 'التراجع عن إعادة الضبط', 'Deshacer el restablecimiento', 'リセットを取り消す', 'Отменить сброс', '復原重設'],
  ['countdownHint', 'Time left to bring back the data from before the reset.', 'הזמן שנותר להחזרת הנתונים מלפני האיפוס.', 'الوقت المتبقي لاستعادة البيانات من قبل إعادة الضبط.', 'Tiempo que queda para recuperar los datos de antes.', 'リセット前のデータを戻せる残り時間です。', 'Сколько осталось, чтобы вернуть данные до сброса.', '可取回重設前資料的剩餘時間。'],
  ['sheetTitle', 'The reset', 'האיפוס', 'إعادة الضبط', 'El restablecimiento', 'リセット', 'Сброс', '重設'],
  ['restoreAll', 'Bring everything back', 'החזרת הכול', 'استعادة كل شيء', 'Recuperarlo todo', 'すべて元に戻す', 'Вернуть всё', '全部復原'],
  ['dontRestore', 'Keep the fresh start', 'להישאר עם ההתחלה החדשה', 'الإبقاء على البداية الجديدة', 'Mantener el nuevo comienzo', '新しい状態のままにする', 'Оставить как есть', '保留重新開始'],
  ['sureTitle', 'Are you sure?', 'בטוח?', 'هل أنت متأكد؟', '¿Seguro?', '本当によろしいですか？', 'Вы уверены?', '確定嗎？'],
  ['sureRestore', 'The data from before the reset comes back in place of what is here now.', 'הנתונים מלפני האיפוס יחזרו במקום מה שיש כאן עכשיו.', 'ستعود البيانات من قبل إعادة الضبط بدلًا مما هو موجود الآن.', 'Los datos de antes vuelven en lugar de los actuales.', 'リセット前のデータが現在の内容に置き換わります。', 'Данные до сброса вернутся вместо нынешних.', '重設前的資料會取代目前的內容。'],
  ['sureDont', 'The old data stays available until its 24 hours are over.', 'הנתונים הישנים יישארו זמינים עד תום 24 השעות.', 'تبقى البيانات القديمة متاحة حتى انتهاء 24 ساعة.', 'Los datos antiguos siguen disponibles hasta que pasen sus 24 horas.', '古いデータは24時間が過ぎるまで残ります。', 'Старые данные останутся доступны до конца 24 часов.', '舊資料會保留到 24 小時結束。'],
  ['no', 'No', 'לא', 'لا', 'No', 'いいえ', 'Нет', '否'],
  ['yes', 'Yes', 'כן', 'نعم', 'Sí', 'はい', 'Да', '是'],
  ['restored', 'Everything is back', 'הכול חזר', 'عاد كل شيء', 'Todo ha vuelto', 'すべて元に戻りました', 'Всё вернулось', '一切都已復原'],
]);
