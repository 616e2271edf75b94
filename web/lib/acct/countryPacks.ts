// Per-country vocabulary of documents: currency, day order, VAT, business numbers, banks, suppliers.

import { round2, type DateOrder } from './money';

export interface BizNoForm {
  kind: string;
  label: RegExp;
  number: RegExp;
  check?: (digits: string) => boolean;
}

export interface PackBank {
  name: string;
  code?: string;
  aliases: string[];
  web?: string;
}

export interface PackCardIssuer {
  key: string;
  name: string;
  aliases: string[];
}

export interface PackSupplier {
  name: string;
  aliases: string[];
  b: string;
  h: string;
  tax?: string;
}

export interface CountryPack {
  code: 'IL' | 'GB' | 'US';
  currency: string;
  dateOrder: DateOrder;
  vatRates: number[];
  vatName: RegExp;
  fiscalStart: [number, number];
  signals: RegExp[];
  bizNo: BizNoForm[];
  kinds: Record<string, string[]>;
  labels: Record<string, string[]>;
  banks: PackBank[];
  cardIssuers: PackCardIssuer[];
  suppliers: PackSupplier[];
  payslip: Record<string, string[]>;
  taxes: { key: string; aliases: string[] }[];
  credit: string[];
  ownTransfer: string[];
  salary: string[];
  installments: RegExp[];
}

/** Israeli company, dealer and identity numbers: alternate weights 1 and 2 from the left. */
export function ilCheck(digits: string): boolean {
  const d = String(digits ?? '');
  if (!/^\d{5,9}$/.test(d)) return false;
  const p = d.padStart(9, '0');
  let sum = 0;
  for (let i = 0; i < 9; i++) {
    let x = Number(p[i]) * (i % 2 === 0 ? 1 : 2);
    if (x > 9) x -= 9;
    sum += x;
  }
  return sum % 10 === 0;
}

/** UK VAT registration numbers: weights 8..2 plus the last two digits, divisible by 97 (or after adding 55). */
export function ukVatCheck(digits: string): boolean {
  const d = String(digits ?? '');
  if (!/^\d{9}$/.test(d)) return false;
  let sum = 0;
  for (let i = 0; i < 7; i++) sum += Number(d[i]) * (8 - i);
  sum += Number(d.slice(7));
  return sum % 97 === 0 || (sum + 55) % 97 === 0;
}

/** The Israeli standard VAT rate on a day. */
export function ilVatRate(date: string | null | undefined): number {
  return String(date ?? '9999') < '2025-01-01' ? 17 : 18;
}

/** The VAT part of a total that includes VAT at the rate. */
export function vatOf(total: number, rate: number): number {
  return round2((total * rate) / (100 + rate));
}

const EN_KINDS: Record<string, string[]> = {
  taxInvoice: ['tax invoice', 'vat invoice'],
  invoice: ['invoice', 'bill'],
  invRcpt: ['invoice receipt', 'invoice/receipt', 'invoice and receipt'],
  receipt: ['receipt', 'payment receipt'],
  credit: ['credit note', 'credit memo', 'refund'],
  payment: ['payment confirmation', 'payment advice', 'remittance advice'],
  order: ['purchase order', 'order confirmation', 'quotation', 'quote'],
  bank: ['bank statement', 'account statement', 'statement of account'],
  card: ['card statement', 'credit card statement', 'statement of your card'],
  payslip: ['payslip', 'pay slip', 'pay stub', 'payroll', 'earnings statement'],
  tax: ['tax return', 'tax assessment', 'tax bill', 'notice of assessment'],
  pension: ['pension statement', 'annual pension', 'retirement statement'],
  transfer: ['transfer confirmation', 'wire transfer', 'payment sent', 'transfer details'],
  report: ['annual report', 'profit and loss', 'balance sheet'],
};

const EN_LABELS: Record<string, string[]> = {
  total: ['total due', 'amount due', 'balance due', 'grand total', 'total amount', 'invoice total', 'total to pay', 'total'],
  net: ['subtotal', 'sub-total', 'sub total', 'net amount', 'net total', 'net', 'amount before tax'],
  vat: ['vat', 'tax', 'sales tax'],
  date: ['invoice date', 'date of issue', 'issue date', 'tax point', 'issued', 'date'],
  notDate: ['due date', 'payment due', 'due by', 'delivery date', 'period', 'valid until'],
  docNo: ['invoice number', 'invoice no', 'invoice #', 'receipt number', 'receipt no', 'document no', 'credit note no', 'reference', 'ref'],
  billTo: ['bill to', 'billed to', 'invoice to', 'customer', 'sold to', 'client'],
  branch: ['sort code', 'branch', 'routing'],
  account: ['account number', 'account no', 'account', 'acct'],
  opening: ['opening balance', 'balance brought forward', 'previous balance', 'beginning balance'],
  closing: ['closing balance', 'balance carried forward', 'new balance', 'ending balance'],
  chargeDate: ['payment due date', 'statement date', 'charge date'],
  chargeTotal: ['new balance', 'total amount due', 'statement balance', 'amount due'],
  cardEnd: ['card ending', 'card number', 'card no', 'account ending'],
  excluded: ['quantity', 'qty', 'unit price', 'discount', 'rounding', 'withholding', 'deposit'],
  period: ['statement period', 'period', 'from'],
};

const EN_SUPPLIERS: PackSupplier[] = [
  { name: 'Amazon', aliases: ['amazon', 'amzn'], b: 'office', h: 'furniture' },
  { name: 'Google', aliases: ['google'], b: 'software', h: 'subscriptions' },
  { name: 'Microsoft', aliases: ['microsoft'], b: 'software', h: 'subscriptions' },
  { name: 'Apple', aliases: ['apple.com', 'apple'], b: 'software', h: 'subscriptions' },
  { name: 'Adobe', aliases: ['adobe'], b: 'software', h: 'subscriptions' },
  { name: 'Netflix', aliases: ['netflix'], b: 'software', h: 'subscriptions' },
  { name: 'Uber', aliases: ['uber'], b: 'transit', h: 'transit' },
];

const EN_PAYSLIP = {
  gross: ['gross pay', 'total gross', 'gross'],
  net: ['net pay', 'take home', 'net'],
  incomeTax: ['income tax', 'paye', 'federal income tax', 'tax'],
  ni: ['national insurance', 'ni contribution', 'social security', 'medicare'],
  health: ['health insurance', 'health'],
  pension: ['pension', '401(k)', '401k'],
  study: ['student loan'],
  employer: ['employer', 'company'],
};

const GB: CountryPack = {
  code: 'GB',
  currency: 'GBP',
  dateOrder: 'DMY',
  vatRates: [20, 5, 0],
  vatName: /\bVAT\b/i,
  fiscalStart: [4, 6],
  signals: [/£/, /VAT Reg/i, /\bGB ?\d{3} ?\d{4} ?\d{2}\b/, /Sort code/i, /\bHMRC\b/, /\bCompany (?:Reg|No)/i, /\bLtd\b/, /\b[A-Z]{1,2}\d[A-Z\d]? \d[A-Z]{2}\b/],
  bizNo: [
    { kind: 'vat', label: /VAT(?: Reg(?:istration)?)?(?: No\.?| Number)?/i, number: /(?:GB)?\s?(\d{3}\s?\d{4}\s?\d{2})(?!\d)/, check: ukVatCheck },
    { kind: 'crn', label: /Company (?:Reg(?:istration)?|No)\.?(?: No\.?| Number)?/i, number: /([A-Z]{2}\d{6}|\d{8})(?!\d)/ },
    { kind: 'utr', label: /\bUTR\b/, number: /(\d{10})(?!\d)/ },
  ],
  kinds: EN_KINDS,
  labels: EN_LABELS,
  banks: [
    { name: 'Barclays', aliases: ['barclays'], web: 'barclays.co.uk' },
    { name: 'HSBC', aliases: ['hsbc'], web: 'hsbc.co.uk' },
    { name: 'Lloyds Bank', aliases: ['lloyds bank', 'lloyds'], web: 'lloydsbank.com' },
    { name: 'NatWest', aliases: ['natwest', 'national westminster'], web: 'natwest.com' },
    { name: 'Santander UK', aliases: ['santander'], web: 'santander.co.uk' },
    { name: 'Nationwide', aliases: ['nationwide'], web: 'nationwide.co.uk' },
    { name: 'Halifax', aliases: ['halifax'], web: 'halifax.co.uk' },
    { name: 'Monzo', aliases: ['monzo'], web: 'monzo.com' },
    { name: 'Starling Bank', aliases: ['starling bank', 'starling'], web: 'starlingbank.com' },
    { name: 'Revolut', aliases: ['revolut'], web: 'revolut.com' },
  ],
  cardIssuers: [
    { key: 'amex', name: 'American Express', aliases: ['american express', 'amex'] },
    { key: 'barclaycard', name: 'Barclaycard', aliases: ['barclaycard'] },
    { key: 'mbna', name: 'MBNA', aliases: ['mbna'] },
    { key: 'capitalone', name: 'Capital One', aliases: ['capital one'] },
    { key: 'diners', name: 'Diners Club', aliases: ['diners club', 'diners'] },
  ],
  suppliers: [
    ...EN_SUPPLIERS,
    { name: 'HMRC', aliases: ['hmrc', 'hm revenue'], b: 'incomeTax', h: 'taxes', tax: 'incomeTax' },
    { name: 'British Gas', aliases: ['british gas'], b: 'gas', h: 'gas' },
    { name: 'Octopus Energy', aliases: ['octopus energy'], b: 'electricity', h: 'electricity' },
    { name: 'EDF Energy', aliases: ['edf energy', 'edf'], b: 'electricity', h: 'electricity' },
    { name: 'Thames Water', aliases: ['thames water'], b: 'water', h: 'water' },
    { name: 'BT', aliases: ['british telecom', 'bt group'], b: 'telecom', h: 'internet' },
    { name: 'Vodafone', aliases: ['vodafone'], b: 'telecom', h: 'phone' },
    { name: 'Tesco', aliases: ['tesco'], b: 'office', h: 'groceries' },
    { name: "Sainsbury's", aliases: ["sainsbury's", 'sainsburys'], b: 'hospitality', h: 'groceries' },
    { name: 'TfL', aliases: ['transport for london', 'tfl'], b: 'transit', h: 'transit' },
  ],
  payslip: EN_PAYSLIP,
  taxes: [
    { key: 'incomeTax', aliases: ['income tax', 'self assessment', 'paye'] },
    { key: 'vat', aliases: ['vat'] },
    { key: 'ni', aliases: ['national insurance', 'nic'] },
    { key: 'councilTax', aliases: ['council tax'] },
    { key: 'businessRates', aliases: ['business rates'] },
  ],
  credit: ['paid in', 'bgc', 'bank giro credit', 'faster payment received', 'salary', 'refund', 'transfer from', 'interest'],
  ownTransfer: ['transfer to savings', 'transfer from savings', 'to own account', 'from own account', 'internal transfer'],
  salary: ['salary', 'wages', 'payroll'],
  installments: [/\binstal?lment\s*(\d{1,2})\s*(?:of|\/)\s*(\d{1,2})/i],
};

const US: CountryPack = {
  code: 'US',
  currency: 'USD',
  dateOrder: 'MDY',
  vatRates: [0],
  vatName: /\b(?:sales tax|tax)\b/i,
  fiscalStart: [1, 1],
  signals: [/\bEIN\b/, /\bTax ID\b/i, /\bSales tax\b/i, /\bZIP\b/i, /\b[A-Z]{2} \d{5}(?:-\d{4})?\b/, /\bIRS\b/, /\bRouting\b/i, /\bLLC\b/, /\bInc\b\.?/],
  bizNo: [{ kind: 'ein', label: /\b(?:EIN|Tax ID|Federal Tax ID|TIN)\b/i, number: /(\d{2}-?\d{7})(?!\d)/ }],
  kinds: EN_KINDS,
  labels: { ...EN_LABELS, vat: ['sales tax', 'tax'] },
  banks: [
    { name: 'Chase', aliases: ['jpmorgan chase', 'chase'], web: 'chase.com' },
    { name: 'Bank of America', aliases: ['bank of america'], web: 'bankofamerica.com' },
    { name: 'Wells Fargo', aliases: ['wells fargo'], web: 'wellsfargo.com' },
    { name: 'Citibank', aliases: ['citibank'], web: 'citi.com' },
    { name: 'U.S. Bank', aliases: ['u.s. bank', 'us bank'], web: 'usbank.com' },
    { name: 'Capital One', aliases: ['capital one'], web: 'capitalone.com' },
    { name: 'PNC Bank', aliases: ['pnc bank', 'pnc'], web: 'pnc.com' },
    { name: 'TD Bank', aliases: ['td bank'], web: 'td.com' },
  ],
  cardIssuers: [
    { key: 'amex', name: 'American Express', aliases: ['american express', 'amex'] },
    { key: 'chase', name: 'Chase', aliases: ['chase sapphire', 'chase freedom', 'chase card'] },
    { key: 'citi', name: 'Citi', aliases: ['citi cards', 'citibank card', 'citi'] },
    { key: 'capitalone', name: 'Capital One', aliases: ['capital one'] },
    { key: 'discover', name: 'Discover', aliases: ['discover card', 'discover'] },
    { key: 'diners', name: 'Diners Club', aliases: ['diners club', 'diners'] },
  ],
  suppliers: [
    ...EN_SUPPLIERS,
    { name: 'IRS', aliases: ['internal revenue service', 'irs'], b: 'incomeTax', h: 'taxes', tax: 'incomeTax' },
    { name: 'Comcast', aliases: ['comcast', 'xfinity'], b: 'telecom', h: 'internet' },
    { name: 'Verizon', aliases: ['verizon'], b: 'telecom', h: 'phone' },
    { name: 'AT&T', aliases: ['at&t', 'att'], b: 'telecom', h: 'phone' },
    { name: 'Con Edison', aliases: ['con edison', 'coned'], b: 'electricity', h: 'electricity' },
    { name: 'PG&E', aliases: ['pg&e', 'pacific gas'], b: 'electricity', h: 'electricity' },
    { name: 'Shell', aliases: ['shell'], b: 'fuel', h: 'fuel' },
    { name: 'Walmart', aliases: ['walmart', 'wal-mart'], b: 'office', h: 'groceries' },
    { name: 'Whole Foods', aliases: ['whole foods'], b: 'hospitality', h: 'groceries' },
  ],
  payslip: EN_PAYSLIP,
  taxes: [
    { key: 'incomeTax', aliases: ['federal income tax', 'income tax', 'form 1040'] },
    { key: 'salesTax', aliases: ['sales tax'] },
    { key: 'socialSecurity', aliases: ['social security', 'fica'] },
    { key: 'propertyTax', aliases: ['property tax'] },
  ],
  credit: ['deposit', 'direct dep', 'payroll', 'refund', 'transfer from', 'interest', 'credit'],
  ownTransfer: ['transfer to savings', 'transfer from savings', 'online transfer to chk', 'online transfer from sav', 'internal transfer'],
  salary: ['payroll', 'salary', 'direct dep'],
  installments: [/\b(?:instal?lment|payment)\s*(\d{1,2})\s*(?:of|\/)\s*(\d{1,2})/i, /\bplan it\s*(\d{1,2})\s*\/\s*(\d{1,2})/i],
};

const IL: CountryPack = {
  code: 'IL',
  currency: 'ILS',
  dateOrder: 'DMY',
  vatRates: [18, 17, 0],
  vatName: /מע"מ|מע״מ|מעמ|מס ערך מוסף/,
  fiscalStart: [1, 1],
  signals: [/₪/, /ש"ח|ש״ח/, /[\u05d0-\u05ea]{3}/],
  bizNo: [
    { kind: 'company', label: /ח\.?פ\.?|ח"פ|ח״פ|חברה מס'?/, number: /(\d{9})(?!\d)/, check: ilCheck },
    { kind: 'dealer', label: /ע\.?מ\.?|ע"מ|ע״מ|עוסק מורשה|עוסק פטור|מס' עוסק/, number: /(\d{9})(?!\d)/, check: ilCheck },
  ],
  kinds: {
    taxInvoice: ['חשבונית מס'],
    invoice: ['חשבונית', 'חשבון'],
    invRcpt: ['חשבונית מס קבלה', 'חשבונית מס/קבלה', 'חשבונית קבלה'],
    receipt: ['קבלה'],
    credit: ['חשבונית זיכוי', 'זיכוי'],
    payment: ['אישור תשלום', 'אישור על תשלום'],
    order: ['הזמנה', 'הצעת מחיר'],
    bank: ['דף חשבון', 'תדפיס חשבון', 'פירוט תנועות'],
    card: ['פירוט חיובים', 'פירוט עסקאות', 'כרטיס אשראי'],
    payslip: ['תלוש שכר', 'תלוש משכורת'],
    tax: ['שומה', 'מס הכנסה', 'דוח שנתי'],
    pension: ['דוח שנתי לעמית', 'קרן פנסיה'],
    transfer: ['אישור העברה', 'העברה בנקאית'],
    report: ['דוח רווח והפסד', 'מאזן'],
  },
  labels: {
    total: ['סה"כ לתשלום', 'סה״כ לתשלום', 'סך הכל לתשלום', 'סה"כ כולל מע"מ', 'סה"כ', 'סה״כ', 'לתשלום'],
    net: ['סה"כ לפני מע"מ', 'לפני מע"מ', 'סכום לפני מע"מ', 'חייב במע"מ'],
    vat: ['מע"מ', 'מע״מ'],
    date: ['תאריך הפקה', 'תאריך חשבונית', 'תאריך'],
    notDate: ['תאריך פירעון', 'לתשלום עד', 'תאריך אספקה', 'תקופה'],
    docNo: ['חשבונית מס מספר', 'מספר חשבונית', 'מס\' חשבונית', 'מספר מסמך', 'מספר', 'מס\''],
    billTo: ['לכבוד', 'עבור', 'שם הלקוח', 'לקוח'],
    branch: ['סניף'],
    account: ['מספר חשבון', 'חשבון מס\'', 'חשבון'],
    opening: ['יתרת פתיחה', 'יתרה קודמת'],
    closing: ['יתרת סגירה', 'יתרה נוכחית'],
    chargeDate: ['מועד החיוב', 'תאריך חיוב'],
    chargeTotal: ['סך חיוב', 'סה"כ חיוב', 'סכום החיוב'],
    cardEnd: ['כרטיס המסתיים', 'ספרות אחרונות'],
    excluded: ['כמות', 'מחיר יחידה', 'הנחה', 'עיגול', 'ניכוי במקור'],
    period: ['לתקופה', 'תקופה', 'מתאריך'],
  },
  banks: [
    { name: 'Leumi', code: '10', aliases: ['בנק לאומי', 'לאומי', 'leumi'], web: 'leumi.co.il' },
    { name: 'Discount', code: '11', aliases: ['בנק דיסקונט', 'דיסקונט', 'discount bank'], web: 'discountbank.co.il' },
    { name: 'Hapoalim', code: '12', aliases: ['בנק הפועלים', 'הפועלים', 'hapoalim'], web: 'bankhapoalim.co.il' },
    { name: 'Otsar Ha-Hayal', code: '14', aliases: ['אוצר החייל'], web: 'bankotsar.co.il' },
    { name: 'Mercantile', code: '17', aliases: ['מרכנתיל'], web: 'mercantile.co.il' },
    { name: 'Mizrahi-Tefahot', code: '20', aliases: ['מזרחי טפחות', 'מזרחי-טפחות', 'mizrahi'], web: 'mizrahi-tefahot.co.il' },
    { name: 'Union', code: '13', aliases: ['בנק אגוד'], web: 'unionbank.co.il' },
    { name: 'Jerusalem', code: '54', aliases: ['בנק ירושלים'], web: 'bankjerusalem.co.il' },
    { name: 'First International', code: '31', aliases: ['הבינלאומי', 'הבנק הבינלאומי'], web: 'fibi.co.il' },
    { name: 'Massad', code: '46', aliases: ['בנק מסד', 'מסד'], web: 'bankmassad.co.il' },
    { name: 'Poalei Agudat Israel', code: '52', aliases: ['פועלי אגודת ישראל', 'פאג"י'], web: 'pagi.co.il' },
    { name: 'Yahav', code: '04', aliases: ['בנק יהב'], web: 'bank-yahav.co.il' },
    { name: 'One Zero', code: '18', aliases: ['וואן זירו', 'one zero'], web: 'onezerobank.com' },
  ],
  cardIssuers: [
    { key: 'isracard', name: 'Isracard', aliases: ['ישראכרט', 'isracard'] },
    { key: 'cal', name: 'Cal', aliases: ['כאל', 'כרטיסי אשראי לישראל'] },
    { key: 'max', name: 'Max', aliases: ['מקס איט', 'max it'] },
    { key: 'amex', name: 'American Express', aliases: ['אמריקן אקספרס', 'american express'] },
    { key: 'diners', name: 'Diners', aliases: ['דיינרס', 'diners'] },
  ],
  suppliers: [
    { name: 'חברת החשמל', aliases: ['חברת החשמל', 'חברת חשמל'], b: 'electricity', h: 'electricity' },
    { name: 'מקורות', aliases: ['מקורות'], b: 'water', h: 'water' },
    { name: 'בזק', aliases: ['בזק'], b: 'telecom', h: 'internet' },
    { name: 'פרטנר', aliases: ['פרטנר'], b: 'telecom', h: 'phone' },
    { name: 'סלקום', aliases: ['סלקום'], b: 'telecom', h: 'phone' },
    { name: 'רשות המסים', aliases: ['רשות המסים', 'מס הכנסה'], b: 'incomeTax', h: 'taxes', tax: 'incomeTax' },
    { name: 'ביטוח לאומי', aliases: ['המוסד לביטוח לאומי', 'ביטוח לאומי'], b: 'ni', h: 'taxes', tax: 'ni' },
    { name: 'שופרסל', aliases: ['שופרסל'], b: 'hospitality', h: 'groceries' },
    { name: 'רמי לוי', aliases: ['רמי לוי'], b: 'hospitality', h: 'groceries' },
    { name: 'פז', aliases: ['פז חברת נפט', 'פז'], b: 'fuel', h: 'fuel' },
  ],
  payslip: {
    gross: ['סה"כ ברוטו', 'שכר ברוטו', 'ברוטו'],
    net: ['שכר נטו', 'נטו לתשלום', 'נטו'],
    incomeTax: ['מס הכנסה'],
    ni: ['ביטוח לאומי'],
    health: ['מס בריאות', 'ביטוח בריאות'],
    pension: ['פנסיה', 'קופת גמל'],
    study: ['קרן השתלמות'],
    employer: ['שם המעסיק', 'מעסיק'],
  },
  taxes: [
    { key: 'incomeTax', aliases: ['מס הכנסה'] },
    { key: 'vat', aliases: ['מע"מ', 'מע״מ'] },
    { key: 'ni', aliases: ['ביטוח לאומי'] },
    { key: 'municipal', aliases: ['ארנונה'] },
  ],
  credit: ['משכורת', 'זיכוי', 'העברה מ', 'הפקדה', 'ריבית זכות', 'החזר'],
  ownTransfer: ['העברה לחשבון שלי', 'העברה בין חשבונות', 'לחסכון', 'מחסכון', 'פיקדון'],
  salary: ['משכורת', 'שכר'],
  installments: [/תשלום\s*(\d{1,2})\s*מתוך\s*(\d{1,2})/, /(\d{1,2})\s*מתוך\s*(\d{1,2})\s*תשלומים/, /תשלומים?\s*(\d{1,2})\s*\/\s*(\d{1,2})/],
};

export const PACKS: Readonly<Record<string, CountryPack>> = { IL, US, GB, UK: GB };

/** The pack of a country code in any case; Israel when there is none. */
export function packOf(code: string | null | undefined): CountryPack {
  return PACKS[String(code ?? '').toUpperCase()] ?? IL;
}

/** The country a document's text points to. */
export function detectCountry(text: string, fallback?: string | null): CountryPack {
  const s = String(text ?? '');
  if (/[\u05d0-\u05ea]{3}/.test(s) || /₪/.test(s) || /ש"ח|ש״ח/.test(s)) return IL;
  const gbHits = GB.signals.filter((r) => r.test(s)).length;
  const usHits = US.signals.filter((r) => r.test(s)).length;
  const pound = s.includes('£');
  const gb = gbHits + (pound ? 2 : 0);
  const us = usHits + (/\$\s?\d/.test(s) && !pound ? 1 : 0);
  if (gb > us && gb > 0) return GB;
  if (us > gb && us > 0) {
    // Dollars alone from a country with no pack of its own: keep the day-month order.
    if (usHits === 0 && fallback && !PACKS[String(fallback).toUpperCase()]) return { ...US, dateOrder: 'DMY' };
    return US;
  }
  return packOf(fallback);
}

const COMPANY_WORDS = new Set(['ltd', 'limited', 'inc', 'llc', 'plc', 'co', 'corp', 'gmbh', 'the', 'of', 'and', 'in', 'for', 'to', 'a', 'בע"מ', 'בעמ', 'בע״מ', 'חברת', 'של', 'את', 'ו']);

/** Names folded for comparison: lower case, no marks, punctuation to blanks. */
export function foldName(s: string): string {
  return String(s ?? '')
    .normalize('NFKD')
    .replace(/[\u0300-\u036f\u0591-\u05c7\u064b-\u065f\u0670]/g, '')
    .toLowerCase()
    .replace(/(\p{L})["״'](\p{L})/gu, '$1$2')
    .replace(/[^\p{L}\p{N}\s]/gu, ' ')
    .replace(/\s+/g, ' ')
    .trim();
}

export function nameTokens(s: string): string[] {
  return foldName(s)
    .split(' ')
    .filter((t) => t && !COMPANY_WORDS.has(t) && !/^\d{5,}$/.test(t) && (t.length > 1 || /[\u3040-\u30ff\u4e00-\u9fff]/.test(t)));
}

/** A key for a name that survives case, punctuation and company words. */
export function nameKey(s: string): string {
  return nameTokens(s).join(' ');
}

function pairs(s: string): string[] {
  const out: string[] = [];
  for (let i = 0; i < s.length - 1; i++) out.push(s.slice(i, i + 2));
  return out;
}

/** Similarity of two names between 0 and 1. */
export function nameSim(a: string, b: string): number {
  const ta = nameTokens(a);
  const tb = nameTokens(b);
  if (!ta.length || !tb.length) return 0;
  const rest = [...tb];
  let shared = 0;
  for (const t of ta) {
    const i = rest.indexOf(t);
    if (i >= 0) {
      shared++;
      rest.splice(i, 1);
    }
  }
  const tok = (2 * shared) / (ta.length + tb.length);
  if (tok >= 0.5) return tok;
  const pa = pairs(ta.join(''));
  const pb = pairs(tb.join(''));
  if (!pa.length || !pb.length) return tok;
  const left = [...pb];
  let common = 0;
  for (const p of pa) {
    const i = left.indexOf(p);
    if (i >= 0) {
      common++;
      left.splice(i, 1);
    }
  }
  const dice = (2 * common) / (pa.length + pb.length);
  return Math.max(tok, 0.9 * dice);
}
