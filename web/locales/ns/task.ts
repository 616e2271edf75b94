import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['close', 'Close', 'סגירה', 'إغلاق', 'Cerrar', '閉じる', 'Закрыть', '關閉'],
  ['noColor', 'No colour', 'ללא צבע', 'بلا لون', 'Sin color', '色なし', 'Без цвета', '無顏色'],
  ["cancel", "Cancel", "ביטול", "إلغاء", "Cancelar", "キャンセル", "Отмена", "取消"],
  ["created", "Created {{date}}", "נוצרה ב־{{date}}", "أُنشئت في {{date}}", "Creada el {{date}}", "{{date}} 作成", "Создана {{date}}", "建立於 {{date}}"],
  ["delete", "Delete task", "מחיקת המשימה", "حذف المهمة", "Eliminar tarea", "タスクを削除", "Удалить задачу", "刪除任務"],
  ["edit", "Edit text", "עריכת הטקסט", "تعديل النص", "Editar texto", "テキストを編集", "Изменить текст", "編輯文字"],
  ["markDone", "Mark done", "סימון כבוצע", "تعليم كمنجزة", "Marcar como hecha", "完了にする", "Отметить выполненной", "標記為完成"],
  ["markOpen", "Mark not done", "סימון כלא בוצע", "تعليم كغير منجزة", "Marcar como pendiente", "未完了に戻す", "Отметить невыполненной", "標記為未完成"],
  ["moveTo", "Move to…", "העברה אל…", "نقل إلى…", "Mover a…", "移動先…", "Переместить в…", "移至…"],
  ["restore", "Restore to open tasks", "החזרה למשימות פתוחות", "إعادة إلى المهام المفتوحة", "Volver a pendientes", "未完了に戻す", "Вернуть в открытые", "還原為未完成"],
  ["save", "Save", "שמירה", "حفظ", "Guardar", "保存", "Сохранить", "儲存"],
  ["text", "Task text", "טקסט המשימה", "نص المهمة", "Texto de la tarea", "タスクの内容", "Текст задачи", "任務內容"],
  ["undo", "Undo", "ביטול הפעולה", "تراجع", "Deshacer", "元に戻す", "Отменить", "復原"],
]);
