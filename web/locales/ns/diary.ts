// The diary and the card journals.
import { fromRows } from '../types';

export default fromRows(
  [
    // key, en, he, ar, es, ja, ru, zh
    ['title', 'Journal', 'יומן', 'اليوميات', 'Diario', '日記', 'Дневник', '日記'],
    ['write', 'What would you like to write in your journal?', 'מה תרצה לכתוב ביומן?', 'ماذا تريد أن تكتب في يومياتك؟', '¿Qué te gustaría escribir en tu diario?', '日記に何を書きますか？', 'Что вы хотите записать в дневник?', '想在日記裡寫些什麼？'],
    ['entryTitle', 'Entry title', 'כותרת הרשומה', 'عنوان المدخل', 'Título de la entrada', 'タイトル', 'Заголовок записи', '標題'],
    ['add', 'Add to journal', 'הוספה ליומן', 'إضافة إلى اليوميات', 'Añadir al diario', '日記に追加', 'Добавить в дневник', '加入日記'],
    ['cancel', 'Cancel', 'ביטול', 'إلغاء', 'Cancelar', 'キャンセル', 'Отмена', '取消'],
    ['words', '{{count}}/1000 words', '{{count}}/1000 מילים', '{{count}}/1000 كلمة', '{{count}}/1000 palabras', '{{count}}/1000語', 'Слов: {{count}}/1000', '{{count}}/1000 字'],
    ['reverse', 'Reverse order', 'סדר הפוך', 'ترتيب معكوس', 'Orden inverso', '逆順', 'Обратный порядок', '反向排序'],
    ['search', 'Search the journal', 'חיפוש ביומן', 'البحث في اليوميات', 'Buscar en el diario', '日記を検索', 'Поиск по дневнику', '搜尋日記'],
    ['noResults', 'No results', 'אין תוצאות', 'لا نتائج', 'Sin resultados', '結果がありません', 'Ничего не найдено', '沒有結果'],
    ['created', 'Created {{d}}', 'נוצר {{d}}', 'أُنشئ {{d}}', 'Creado {{d}}', '作成 {{d}}', 'Создано {{d}}', '建立於 {{d}}'],
    ['edited', 'Edited {{d}}', 'נערך {{d}}', 'عُدّل {{d}}', 'Editado {{d}}', '編集 {{d}}', 'Изменено {{d}}', '編輯於 {{d}}'],
    ['showAll', 'Show the whole entry', 'הצגת הרשומה כולה', 'عرض المدخل كاملًا', 'Mostrar toda la entrada', '全文を表示', 'Показать всю запись', '顯示完整內容'],
    ['showLess', 'Show less', 'הצגת פחות', 'عرض أقل', 'Mostrar menos', '表示を減らす', 'Свернуть', '顯示較少'],
    ['options', 'Entry options', 'אפשרויות הרשומה', 'خيارات المدخل', 'Opciones de la entrada', 'エントリーのオプション', 'Действия с записью', '項目選項'],
    ['editEntry', 'Edit entry', 'עריכת הרשומה', 'تعديل المدخل', 'Editar entrada', '編集', 'Изменить запись', '編輯項目'],
    ['update', 'Update entry', 'עדכון הרשומה', 'تحديث المدخل', 'Actualizar entrada', '更新', 'Обновить запись', '更新項目'],
    ['trash', 'Move to trash', 'העברה לסל המחזור', 'نقل إلى سلة المحذوفات', 'Mover a la papelera', 'ゴミ箱に移動', 'В корзину', '移到垃圾桶'],
    ['calendar', 'Journal calendar', 'לוח השנה של היומן', 'تقويم اليوميات', 'Calendario del diario', '日記カレンダー', 'Календарь дневника', '日記行事曆'],
    ['list', 'Journal entries', 'רשומות היומן', 'مدخلات اليوميات', 'Entradas del diario', '日記の一覧', 'Записи дневника', '日記項目'],
    ['entriesOn', { one: '{{count}} entry', other: '{{count}} entries' }, { one: 'רשומה אחת', other: '{{count}} רשומות' }, { one: 'مدخل واحد', other: '{{count}} مدخلات' }, { one: '{{count}} entrada', other: '{{count}} entradas' }, { other: '{{count}}件' }, { one: 'Записей: {{count}}', other: 'Записей: {{count}}' }, { other: '{{count}} 則' }],
    ['close', 'Close', 'סגירה', 'إغلاق', 'Cerrar', '閉じる', 'Закрыть', '關閉'],
    ['empty', 'No entries yet', 'אין עדיין רשומות', 'لا مدخلات بعد', 'Aún no hay entradas', 'まだエントリーがありません', 'Записей пока нет', '尚無項目'],
    ['patientTitle', 'Patient journal', 'יומן מטופל', 'سجل المريض', 'Diario del paciente', '患者の記録', 'Журнал пациента', '病患日誌'],
    ['patientWrite', 'What would you like to note about the patient?', 'מה תרצה לרשום על המטופל?', 'ماذا تريد أن تدوّن عن المريض؟', '¿Qué te gustaría anotar sobre el paciente?', '患者について何を記録しますか？', 'Что вы хотите записать о пациенте?', '想記錄病患的什麼？'],
    ['updateShort', 'Update', 'עדכון', 'تحديث', 'Actualizar', '更新', 'Обновить', '更新'],
    ['editedMark', 'edited', 'נערך', 'معدّل', 'editado', '編集済み', 'изменено', '已編輯'],
    ['edit', 'Edit', 'עריכה', 'تعديل', 'Editar', '編集', 'Изменить', '編輯'],
    ['delete', 'Delete', 'מחיקה', 'حذف', 'Eliminar', '削除', 'Удалить', '刪除'],
    ['deleteAsk', 'Delete this entry?', 'למחוק את הרשומה?', 'حذف هذا المدخل؟', '¿Eliminar esta entrada?', 'このエントリーを削除しますか？', 'Удалить эту запись?', '刪除此項目？'],
    ['deleteBody', 'The entry will be deleted from the journal permanently.', 'הרשומה תימחק מהיומן לצמיתות.', 'سيُحذف المدخل من السجل نهائيًا.', 'La entrada se eliminará del diario para siempre.', 'エントリーは記録から完全に削除されます。', 'Запись будет удалена из журнала навсегда.', '此項目將從日誌中永久刪除。'],
    ['notFound', 'not found', 'לא נמצא', 'غير موجود', 'no encontrado', '見つかりません', 'не найдено', '找不到'],
    ['prev', 'Previous', 'הקודם', 'السابق', 'Anterior', '前へ', 'Назад', '上一個'],
    ['next', 'Next', 'הבא', 'التالي', 'Siguiente', '次へ', 'Вперёд', '下一個'],
  ],
  {
    he: [
      ['write', 'מה תרצי לכתוב ביומן?'],
      ['patientWrite', 'מה תרצי לרשום על המטופל?'],
    ],
    ar: [
      ['write', 'ماذا تريدين أن تكتبي في يومياتك؟'],
      ['patientWrite', 'ماذا تريدين أن تدوّني عن المريض؟'],
    ],
  },
);
