import { defineTexts } from '../types';

export default defineTexts({
  en: { timeEarlier: 'Earlier', timeLater: 'Later', ok: 'OK', cancel: 'Cancel', save: 'Save', delete: 'Delete', close: 'Close', back: 'Back', done: 'Done', moreIcons: 'More icons', less: 'Less' },
  he: { timeEarlier: 'מוקדם יותר', timeLater: 'מאוחר יותר', ok: 'אישור', cancel: 'ביטול', save: 'שמירה', delete: 'מחיקה', close: 'סגירה', back: 'חזרה', done: 'סיום', moreIcons: 'עוד סמלים', less: 'פחות' },
  ar: { timeEarlier: 'أبكر', timeLater: 'لاحقًا', ok: 'موافق', cancel: 'إلغاء', save: 'حفظ', delete: 'حذف', close: 'إغلاق', back: 'رجوع', done: 'تم', moreIcons: 'رموز أخرى', less: 'أقل' },
  es: { timeEarlier: 'Antes', timeLater: 'Después', ok: 'Aceptar', cancel: 'Cancelar', save: 'Guardar', delete: 'Eliminar', close: 'Cerrar', back: 'Atrás', done: 'Listo', moreIcons: 'Más iconos', less: 'Menos' },
  ja: { timeEarlier: '早く', timeLater: '遅く', ok: 'OK', cancel: 'キャンセル', save: '保存', delete: '削除', close: '閉じる', back: '戻る', done: '完了', moreIcons: 'ほかのアイコン', less: '少なく表示' },
  ru: { timeEarlier: 'Раньше', timeLater: 'Позже', ok: 'ОК', cancel: 'Отмена', save: 'Сохранить', delete: 'Удалить', close: 'Закрыть', back: 'Назад', done: 'Готово', moreIcons: 'Ещё значки', less: 'Меньше' },
  zh: { timeEarlier: '提早', timeLater: '延後', ok: '確定', cancel: '取消', save: '儲存', delete: '刪除', close: '關閉', back: '返回', done: '完成', moreIcons: '更多圖示', less: '收起' },
});
