// Fixed names of the records of an accounting core, in the seven languages
// ("{y}" is the tax-year label). Other languages use English.

export type AcctNameKey =
  | 'core'
  | 'coreHome'
  | 'coreType'
  | 'books'
  | 'docs'
  | 'exp'
  | 'inc'
  | 'notes'
  | 'recent'
  | 'toIdentify'
  | 'bizdocs'
  | 'general'
  | 'bank'
  | 'transfers'
  | 'cards'
  | 'reports'
  | 'reportsHome'
  | 'payslips'
  | 'pension'
  | 'expAll'
  | 'incAll'
  | 'taxes'
  | 'suppliers'
  | 'staff'
  | 'missing'
  | 'biz'
  | 'home'
  | 'periodBi'
  | 'periodMonth'
  | 'periodQuarter'
  | 'taxIncome'
  | 'supGeneral'
  | 'taxVat'
  | 'taxNi'
  | 'taxMunicipal'
  | 'taxSignage'
  | 'copy';

type Table = Record<AcctNameKey, string>;

const en: Table = {
  core: 'Bookkeeping {y}',
  coreHome: 'Full Household Management {y}',
  coreType: 'Bookkeeping core',
  books: 'Books Manager {y}',
  docs: 'Documents {y}',
  exp: 'Expenses {y}',
  inc: 'Income {y}',
  notes: 'Notes {y}',
  recent: 'Recently added',
  toIdentify: 'Documents to identify',
  bizdocs: 'Business documents',
  general: 'General document',
  bank: 'Bank account (checking)',
  transfers: 'Transfers made',
  cards: 'Credit cards',
  reports: 'Accountant reports',
  reportsHome: 'Reports',
  payslips: 'Payslips',
  pension: 'Pension and savings',
  expAll: 'All expenses',
  incAll: 'All income',
  taxes: 'Taxes',
  suppliers: 'Suppliers',
  staff: 'Employee pay',
  missing: 'Missing invoices',
  biz: 'Business',
  home: 'Home',
  periodBi: 'Months {a}-{b}-{y}',
  periodMonth: 'Month {m}-{y}',
  periodQuarter: 'Quarter {q}-{y}',
  taxIncome: 'Income tax',
  supGeneral: 'General supplier',
  taxVat: 'VAT',
  taxNi: 'National Insurance',
  taxMunicipal: 'Municipal tax',
  taxSignage: 'Signage tax',
  copy: 'copy',
};

const he: Table = {
  core: 'הנהלת חשבונות {y}',
  coreHome: 'ניהול משק בית מלא {y}',
  coreType: 'ליבת הנהלת חשבונות',
  books: 'מנהל הספרים {y}',
  docs: 'מסמכים {y}',
  exp: 'הוצאות {y}',
  inc: 'הכנסות {y}',
  notes: 'הערות {y}',
  recent: 'נוספו לאחרונה',
  toIdentify: 'מסמכים לזיהוי',
  bizdocs: 'מסמכי העסק',
  general: 'מסמך כללי',
  bank: 'חשבון בנק (עו"ש)',
  transfers: 'העברות שבוצעו',
  cards: 'כרטיסי אשראי',
  reports: 'דוחות רואה חשבון',
  reportsHome: 'דוחות',
  payslips: 'תלושי שכר',
  pension: 'פנסיה וחיסכון',
  expAll: 'כל ההוצאות',
  incAll: 'כל ההכנסות',
  taxes: 'מסים',
  suppliers: 'ספקים',
  staff: 'שכר עובדים',
  missing: 'חשבוניות חסרות',
  biz: 'עסק',
  home: 'בית',
  periodBi: 'חודשים {a}-{b}-{y}',
  periodMonth: 'חודש {m}-{y}',
  periodQuarter: 'רבעון {q}-{y}',
  taxIncome: 'מס הכנסה',
  supGeneral: 'ספק כללי',
  taxVat: 'מע"מ',
  taxNi: 'ביטוח לאומי',
  taxMunicipal: 'ארנונה',
  taxSignage: 'אגרת שילוט',
  copy: 'עותק',
};

const es: Table = {
  core: 'Contabilidad {y}',
  coreHome: 'Gestión completa del hogar {y}',
  coreType: 'Núcleo de contabilidad',
  books: 'Gestor de libros {y}',
  docs: 'Documentos {y}',
  exp: 'Gastos {y}',
  inc: 'Ingresos {y}',
  notes: 'Notas {y}',
  recent: 'Añadidos recientemente',
  toIdentify: 'Documentos por identificar',
  bizdocs: 'Documentos del negocio',
  general: 'Documento general',
  bank: 'Cuenta bancaria (corriente)',
  transfers: 'Transferencias realizadas',
  cards: 'Tarjetas de crédito',
  reports: 'Informes del contable',
  reportsHome: 'Informes',
  payslips: 'Nóminas',
  pension: 'Pensión y ahorros',
  expAll: 'Todos los gastos',
  incAll: 'Todos los ingresos',
  taxes: 'Impuestos',
  suppliers: 'Proveedores',
  staff: 'Sueldos de empleados',
  missing: 'Facturas que faltan',
  biz: 'Negocio',
  home: 'Hogar',
  periodBi: 'Meses {a}-{b}-{y}',
  periodMonth: 'Mes {m}-{y}',
  periodQuarter: 'Trimestre {q}-{y}',
  taxIncome: 'Impuesto sobre la renta',
  supGeneral: 'Proveedor general',
  taxVat: 'IVA',
  taxNi: 'Seguridad Social',
  taxMunicipal: 'Impuesto municipal',
  taxSignage: 'Tasa de rótulos',
  copy: 'copia',
};

const ru: Table = {
  core: 'Бухгалтерия {y}',
  coreHome: 'Полное ведение домашнего хозяйства {y}',
  coreType: 'Бухгалтерское ядро',
  books: 'Менеджер книг {y}',
  docs: 'Документы {y}',
  exp: 'Расходы {y}',
  inc: 'Доходы {y}',
  notes: 'Заметки {y}',
  recent: 'Недавно добавленные',
  toIdentify: 'Документы для распознавания',
  bizdocs: 'Документы бизнеса',
  general: 'Общий документ',
  bank: 'Банковский счёт (текущий)',
  transfers: 'Выполненные переводы',
  cards: 'Кредитные карты',
  reports: 'Отчёты бухгалтера',
  reportsHome: 'Отчёты',
  payslips: 'Расчётные листки',
  pension: 'Пенсия и сбережения',
  expAll: 'Все расходы',
  incAll: 'Все доходы',
  taxes: 'Налоги',
  suppliers: 'Поставщики',
  staff: 'Зарплата сотрудников',
  missing: 'Недостающие счета',
  biz: 'Бизнес',
  home: 'Дом',
  periodBi: 'Месяцы {a}-{b}-{y}',
  periodMonth: 'Месяц {m}-{y}',
  periodQuarter: 'Квартал {q}-{y}',
  taxIncome: 'Подоходный налог',
  supGeneral: 'Общий поставщик',
  taxVat: 'НДС',
  taxNi: 'Социальное страхование',
  taxMunicipal: 'Муниципальный налог',
  taxSignage: 'Налог на вывески',
  copy: 'копия',
};

const ar: Table = {
  core: 'مسك الدفاتر {y}',
  coreHome: 'الإدارة الكاملة للمنزل {y}',
  coreType: 'نواة مسك الدفاتر',
  books: 'مدير الدفاتر {y}',
  docs: 'المستندات {y}',
  exp: 'المصروفات {y}',
  inc: 'الدخل {y}',
  notes: 'ملاحظات {y}',
  recent: 'أضيفت مؤخرًا',
  toIdentify: 'مستندات للتعرّف عليها',
  bizdocs: 'مستندات العمل',
  general: 'مستند عام',
  bank: 'الحساب البنكي (الجاري)',
  transfers: 'التحويلات المنفذة',
  cards: 'بطاقات الائتمان',
  reports: 'تقارير المحاسب',
  reportsHome: 'التقارير',
  payslips: 'قسائم الرواتب',
  pension: 'التقاعد والادخار',
  expAll: 'كل المصروفات',
  incAll: 'كل الدخل',
  taxes: 'الضرائب',
  suppliers: 'الموردون',
  staff: 'رواتب الموظفين',
  missing: 'فواتير ناقصة',
  biz: 'العمل',
  home: 'المنزل',
  periodBi: 'الشهران {a}-{b}-{y}',
  periodMonth: 'الشهر {m}-{y}',
  periodQuarter: 'الربع {q}-{y}',
  taxIncome: 'ضريبة الدخل',
  supGeneral: 'مورد عام',
  taxVat: 'ضريبة القيمة المضافة',
  taxNi: 'التأمين الوطني',
  taxMunicipal: 'الضريبة البلدية',
  taxSignage: 'رسوم اللافتات',
  copy: 'نسخة',
};

const zh: Table = {
  core: '記帳 {y}',
  coreHome: '完整家庭管理 {y}',
  coreType: '記帳核心',
  books: '帳簿管理 {y}',
  docs: '文件 {y}',
  exp: '支出 {y}',
  inc: '收入 {y}',
  notes: '備註 {y}',
  recent: '最近新增',
  toIdentify: '待辨識文件',
  bizdocs: '營業文件',
  general: '一般文件',
  bank: '銀行帳戶（活期）',
  transfers: '已完成的轉帳',
  cards: '信用卡',
  reports: '會計師報告',
  reportsHome: '報告',
  payslips: '薪資單',
  pension: '退休金與儲蓄',
  expAll: '全部支出',
  incAll: '全部收入',
  taxes: '稅金',
  suppliers: '供應商',
  staff: '員工薪資',
  missing: '缺少的發票',
  biz: '營業',
  home: '家庭',
  periodBi: '{a}-{b}月-{y}',
  periodMonth: '{m}月-{y}',
  periodQuarter: '第{q}季-{y}',
  taxIncome: '所得稅',
  supGeneral: '一般供應商',
  taxVat: '營業稅',
  taxNi: '國民保險',
  taxMunicipal: '地方稅',
  taxSignage: '招牌稅',
  copy: '副本',
};

const ja: Table = {
  core: '帳簿 {y}',
  coreHome: '家計の総合管理 {y}',
  coreType: '帳簿コア',
  books: '帳簿マネージャー {y}',
  docs: '書類 {y}',
  exp: '支出 {y}',
  inc: '収入 {y}',
  notes: 'メモ {y}',
  recent: '最近追加',
  toIdentify: '識別待ちの書類',
  bizdocs: '事業の書類',
  general: '一般書類',
  bank: '銀行口座（当座）',
  transfers: '実行した振込',
  cards: 'クレジットカード',
  reports: '会計士の報告書',
  reportsHome: '報告書',
  payslips: '給与明細',
  pension: '年金と貯蓄',
  expAll: 'すべての支出',
  incAll: 'すべての収入',
  taxes: '税金',
  suppliers: '仕入先',
  staff: '従業員の給与',
  missing: '不足している請求書',
  biz: '事業',
  home: '家庭',
  periodBi: '{a}-{b}月-{y}',
  periodMonth: '{m}月-{y}',
  periodQuarter: '第{q}四半期-{y}',
  taxIncome: '所得税',
  supGeneral: '一般の仕入先',
  taxVat: '消費税',
  taxNi: '社会保険',
  taxMunicipal: '住民税',
  taxSignage: '看板税',
  copy: 'コピー',
};

export const ACCT_NAMES: Record<string, Table> = { en, he, es, ru, ar, zh, ja };

/** The fixed bookkeeping name `key` in `lang` (English when missing). */
export function acctFixedText(key: AcctNameKey, lang: string | null | undefined): string {
  return (ACCT_NAMES[lang ?? 'en'] ?? en)[key] ?? en[key];
}
