// Card journals.
import { fromRows } from '../types';

export default fromRows([
  // key, en, he, ar, es, ja, ru, zh
  ['title', 'Journal', 'יומן', 'اليوميات', 'Diario', '日誌', 'Журнал', '日誌'],
  ["taskPlaceholder", "A task for this patient…", "משימה עבור המטופל…", "مهمة لهذا المريض…", "Una tarea para este paciente…", "この患者のタスク…", "Задача для пациента…", "此病患的任務…"],
]);
