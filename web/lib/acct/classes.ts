// Income and expense classes and the keyword rules that guess a document's class.

import classTexts from '../../locales/ns/acctClasses';
import type { Lang } from '../../locales/types';
import { foldName } from './countryPacks';
import type { PackSupplier } from './countryPacks';

export type Side = 'biz' | 'home';
export type Dir = 'exp' | 'inc';
export type ClassLang = 'he' | 'en' | 'es' | 'ru' | 'ar' | 'zh' | 'ja';

export interface BuiltinClass {
  id: string;
  key: string;
  side: Side;
  dir: Dir;
  name: Record<ClassLang, string>;
  injection: boolean;
}

export interface ClassRule {
  id: string;
  side: Side;
  dir: Dir;
  he: string;
  en: string;
  kw: string[];
  inject?: boolean;
  deductible?: boolean;
  other?: boolean;
  coreId?: string;
  user?: boolean;
}

export interface UserClass {
  id: string;
  side: Side;
  dir: Dir;
  name: string;
  coreId: string;
}

const KEYS: Record<`${Side}.${Dir}`, string[]> = {
  'biz.exp': ['rent', 'municipal', 'electricity', 'water', 'gas', 'telecom', 'software', 'equipment', 'office', 'raw', 'goods', 'shipping', 'fuel', 'carService', 'carInsurance', 'parking', 'transit', 'travel', 'ads', 'website', 'professional', 'freelancers', 'salaries', 'pension', 'ni', 'incomeTax', 'vat', 'bizInsurance', 'bankFees', 'interest', 'courses', 'hospitality', 'gifts', 'donations', 'maintenance', 'machinery', 'loans', 'fines', 'other'],
  'home.exp': ['groceries', 'restaurants', 'rent', 'building', 'municipal', 'electricity', 'water', 'gas', 'internet', 'phone', 'cable', 'subscriptions', 'clothing', 'health', 'healthPlan', 'care', 'education', 'activities', 'toys', 'fuel', 'carService', 'carInsurance', 'parking', 'transit', 'holidays', 'entertainment', 'sport', 'pets', 'furniture', 'appliances', 'maintenance', 'housekeeper', 'insurance', 'pension', 'taxes', 'celebrations', 'donations', 'bankFees', 'loans', 'fines', 'other'],
  'biz.inc': ['private', 'company', 'institution', 'loanIn', 'ownFunds', 'refunds', 'credits', 'other'],
  'home.inc': ['salary', 'salary2', 'gifts', 'rental', 'savingsIn', 'other'],
};

const INJECTIONS = new Set(['loanIn', 'ownFunds', 'savingsIn']);

// Keywords shared by both sides unless a side gives its own.
const KW: Record<string, string[]> = {
  rent: ['rent', 'lease', 'letting', 'שכירות', 'שכר דירה', 'דמי שכירות'],
  municipal: ['council tax', 'business rates', 'property tax', 'municipality', 'ארנונה', 'עירייה', 'עיריית'],
  electricity: ['electricity', 'electric', 'energy', 'power', 'חשמל'],
  water: ['water', 'sewerage', 'מים', 'תאגיד מים'],
  gas: ['gas', 'propane', 'גז'],
  telecom: ['telecom', 'internet', 'broadband', 'mobile', 'phone', 'תקשורת', 'אינטרנט', 'סלולר', 'טלפון'],
  software: ['software', 'subscription', 'licence', 'license', 'saas', 'cloud', 'תוכנה', 'מנוי', 'רישיון'],
  equipment: ['computer', 'laptop', 'monitor', 'printer', 'hardware', 'מחשב', 'ציוד'],
  office: ['stationery', 'office supplies', 'paper', 'toner', 'ציוד משרדי', 'משרד'],
  raw: ['raw materials', 'materials', 'חומרי גלם'],
  goods: ['wholesale', 'stock', 'merchandise', 'סחורה', 'מלאי'],
  shipping: ['shipping', 'postage', 'courier', 'delivery', 'packaging', 'royal mail', 'ups', 'fedex', 'dhl', 'משלוח', 'דואר', 'שליחויות', 'אריזה'],
  fuel: ['fuel', 'petrol', 'gasoline', 'diesel', 'filling station', 'דלק', 'סולר', 'בנזין', 'תחנת דלק'],
  carService: ['garage', 'mot', 'tyres', 'tires', 'car service', 'mechanic', 'מוסך', 'צמיגים', 'טיפול רכב'],
  carInsurance: ['car insurance', 'motor insurance', 'vehicle registration', 'dvla', 'ביטוח רכב', 'רישוי', 'טסט'],
  parking: ['parking', 'toll', 'congestion charge', 'חניה', 'חנייה', 'כביש 6', 'אגרה'],
  transit: ['taxi', 'cab', 'train', 'bus', 'rail', 'metro', 'oyster', 'uber', 'מונית', 'רכבת', 'אוטובוס', 'רב קו', 'רב-קו'],
  travel: ['hotel', 'flight', 'airline', 'airbnb', 'booking.com', 'accommodation', 'מלון', 'טיסה', 'לינה'],
  ads: ['advertising', 'marketing', 'ads', 'campaign', 'promotion', 'פרסום', 'שיווק', 'קמפיין'],
  website: ['hosting', 'domain', 'website', 'web hosting', 'אחסון', 'דומיין', 'אתר'],
  professional: ['accountant', 'accounting', 'solicitor', 'attorney', 'lawyer', 'legal', 'consulting', 'consultant', 'רואה חשבון', 'הנהלת חשבונות', 'עורך דין', 'ייעוץ', 'יועץ'],
  freelancers: ['freelance', 'subcontractor', 'contractor', 'פרילנס', 'קבלן משנה'],
  salaries: ['salaries', 'payroll', 'wages', 'משכורות', 'שכר עובדים'],
  pension: ['pension', 'retirement', 'study fund', 'פנסיה', 'קרן השתלמות', 'גמל'],
  ni: ['national insurance', 'social security', 'ביטוח לאומי'],
  incomeTax: ['income tax', 'self assessment', 'hmrc', 'irs', 'מס הכנסה', 'מקדמות'],
  vat: ['vat return', 'vat payment', 'דוח מע"מ', 'תשלום מע"מ'],
  bizInsurance: ['business insurance', 'liability insurance', 'professional indemnity', 'ביטוח עסק', 'ביטוח אחריות'],
  bankFees: ['bank charges', 'bank fee', 'service charge', 'processing fee', 'merchant fee', 'עמלה', 'עמלות', 'דמי ניהול חשבון'],
  interest: ['interest', 'ריבית'],
  courses: ['course', 'training', 'workshop', 'seminar', 'conference', 'קורס', 'השתלמות', 'סדנה', 'כנס'],
  hospitality: ['catering', 'refreshments', 'coffee', 'כיבוד', 'אירוח'],
  gifts: ['gift', 'gifts', 'מתנה', 'מתנות'],
  donations: ['donation', 'charity', 'תרומה', 'עמותה'],
  maintenance: ['cleaning', 'maintenance', 'repair', 'plumber', 'electrician', 'ניקיון', 'תחזוקה', 'תיקון', 'אינסטלטור'],
  machinery: ['machinery', 'machine', 'device', 'מכונה', 'מכשיר'],
  loans: ['loan', 'mortgage repayment', 'הלוואה', 'החזר הלוואה'],
  fines: ['fine', 'penalty', 'penalty charge', 'קנס', 'דוח חניה'],
  groceries: ['supermarket', 'grocery', 'groceries', 'tesco', 'sainsbury', 'walmart', 'whole foods', 'סופר', 'סופרמרקט', 'מכולת', 'שופרסל'],
  restaurants: ['restaurant', 'cafe', 'café', 'bistro', 'pizza', 'מסעדה', 'בית קפה', 'קפה'],
  building: ['service charge', 'hoa', 'ועד בית'],
  internet: ['internet', 'broadband', 'fibre', 'fiber', 'אינטרנט', 'סיבים'],
  phone: ['mobile', 'phone', 'cellular', 'vodafone', 'verizon', 'סלולר', 'טלפון'],
  cable: ['cable', 'tv licence', 'satellite', 'כבלים', 'יס', 'הוט'],
  subscriptions: ['subscription', 'streaming', 'netflix', 'spotify', 'מנוי'],
  clothing: ['clothing', 'clothes', 'shoes', 'footwear', 'fashion', 'ביגוד', 'הלבשה', 'נעליים'],
  health: ['pharmacy', 'chemist', 'doctor', 'dentist', 'clinic', 'medicine', 'בית מרקחת', 'רופא', 'שיניים', 'מרפאה', 'תרופות'],
  healthPlan: ['health insurance', 'health plan', 'קופת חולים', 'ביטוח בריאות', 'ביטוח משלים'],
  care: ['cosmetics', 'hairdresser', 'salon', 'barber', 'קוסמטיקה', 'מספרה'],
  education: ['school', 'tuition', 'nursery', 'kindergarten', 'childcare', 'university', 'בית ספר', 'גן', 'מעון', 'שכר לימוד'],
  activities: ['class', 'lessons', 'club', 'חוג', 'חוגים'],
  toys: ['toys', 'games', 'צעצועים', 'משחקים'],
  holidays: ['holiday', 'vacation', 'hotel', 'flight', 'travel', 'חופשה', 'טיול', 'מלון', 'טיסה'],
  entertainment: ['cinema', 'theatre', 'theater', 'concert', 'museum', 'tickets', 'קולנוע', 'תיאטרון', 'הופעה', 'כרטיסים'],
  sport: ['gym', 'fitness', 'sports', 'חדר כושר', 'ספורט'],
  pets: ['vet', 'veterinary', 'pet', 'וטרינר', 'חיות'],
  furniture: ['furniture', 'ikea', 'homeware', 'רהיטים', 'ריהוט'],
  appliances: ['appliance', 'fridge', 'washing machine', 'מקרר', 'מכונת כביסה', 'מוצרי חשמל'],
  housekeeper: ['housekeeper', 'cleaner', 'עוזרת בית'],
  insurance: ['life insurance', 'home insurance', 'contents insurance', 'ביטוח חיים', 'ביטוח דירה'],
  taxes: ['income tax', 'national insurance', 'hmrc', 'irs', 'מס הכנסה', 'ביטוח לאומי'],
  celebrations: ['gift', 'wedding', 'birthday', 'party', 'מתנה', 'חתונה', 'יום הולדת'],
  private: ['private client'],
  company: ['ltd', 'limited', 'inc', 'llc', 'בע"מ'],
  institution: ['ministry', 'council', 'university', 'hospital', 'משרד', 'עירייה', 'אוניברסיטה'],
  loanIn: ['loan received', 'loan advance', 'הלוואה'],
  ownFunds: ['owner funds', 'capital introduced', 'הון בעלים', 'הפקדת בעלים'],
  refunds: ['tax refund', 'hmrc refund', 'irs refund', 'החזר מס'],
  credits: ['refund', 'credit note', 'זיכוי', 'החזר'],
  salary: ['salary', 'payslip', 'wages', 'משכורת', 'שכר'],
  salary2: ['second job', 'additional salary', 'משכורת נוספת'],
  rental: ['rent received', 'rental income', 'tenant', 'שכר דירה', 'שוכר'],
  savingsIn: ['from savings', 'savings withdrawal', 'מחיסכון', 'פדיון'],
};
const HOME_KW: Record<string, string[]> = {
  rent: ['rent', 'mortgage', 'lease', 'שכירות', 'שכר דירה', 'משכנתא'],
  pension: ['pension', 'savings', 'isa', '401k', 'פנסיה', 'חיסכון', 'קופת גמל'],
  bankFees: ['bank charges', 'bank fee', 'interest', 'overdraft', 'עמלה', 'עמלות', 'ריבית'],
  loans: ['loan', 'הלוואה'],
  gifts: ['gift', 'present', 'מתנה'],
};

function nameOf(id: string): Record<ClassLang, string> {
  const langs: ClassLang[] = ['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'];
  const [side, dir, key] = id.split('.');
  const out = {} as Record<ClassLang, string>;
  for (const l of langs) {
    const table = (classTexts as unknown as Record<Lang, Record<string, Record<string, Record<string, string>>>>)[l];
    out[l] = table?.[side]?.[dir]?.[key] ?? key;
  }
  return out;
}

export const BUILTIN_CLASSES: readonly BuiltinClass[] = (Object.keys(KEYS) as (keyof typeof KEYS)[]).flatMap((sd) => {
  const [side, dir] = sd.split('.') as [Side, Dir];
  return KEYS[sd].map((key) => {
    const id = `${side}.${dir}.${key}`;
    return { id, key, side, dir, name: nameOf(id), injection: INJECTIONS.has(key) };
  });
});

export const CLASSES: readonly ClassRule[] = BUILTIN_CLASSES.map((c) => {
  const rule: ClassRule = {
    id: c.id,
    side: c.side,
    dir: c.dir,
    he: c.name.he,
    en: c.name.en,
    kw: c.key === 'other' ? [] : ((c.side === 'home' ? HOME_KW[c.key] : undefined) ?? KW[c.key] ?? [c.name.en.toLowerCase()]),
  };
  if (c.injection) rule.inject = true;
  if (c.id === 'biz.exp.fines') rule.deductible = false;
  if (c.key === 'other') rule.other = true;
  return rule;
});

export const CLASS_BY_ID: ReadonlyMap<string, ClassRule> = new Map(CLASSES.map((c) => [c.id, c]));

export function userClassRule(u: UserClass): ClassRule {
  return { id: u.id, side: u.side, dir: u.dir, he: u.name, en: u.name, kw: [u.name], coreId: u.coreId, user: true };
}

export function classesFor(side: Side, dir: Dir, userClasses: readonly UserClass[] = []): ClassRule[] {
  return [...CLASSES.filter((c) => c.side === side && c.dir === dir), ...userClasses.filter((u) => u.side === side && u.dir === dir).map(userClassRule)];
}

export function otherOf(side: Side, dir: Dir): string {
  return `${side}.${dir}.other`;
}

export function classSides(mode: 'home' | 'combined' | 'business' | string): Side[] {
  if (mode === 'home') return ['home'];
  if (mode === 'combined') return ['biz', 'home'];
  return ['biz'];
}

/** Classes carried into a new tax year keep their base id before "~". */
export function classBase(id: string): string {
  const s = String(id ?? '');
  const i = s.indexOf('~');
  return i < 0 ? s : s.slice(0, i);
}

const FINE_WORDS = ['penalty charge notice', 'parking fine', 'fixed penalty', 'fine', 'penalty', 'קנס', 'דוח חניה', 'הודעת תשלום קנס'];

function hasWord(hay: string, word: string): boolean {
  const w = foldName(word);
  if (!w) return false;
  // Word edges keep "gas" out of "vegas" and "fine" out of "define".
  const i = ` ${hay} `.indexOf(` ${w} `);
  return i >= 0;
}

export interface RuleInput {
  side: Side;
  dir: Dir;
  lines: readonly string[];
  issuer?: string | null;
  known?: PackSupplier | null;
  user?: readonly UserClass[];
  isFine?: boolean;
}

export interface RuleGuess {
  classId: string;
  conf: number;
  by: 'known' | 'keywords' | 'default';
}

export function classifyByRules(input: RuleInput): RuleGuess {
  const { side, dir } = input;
  const lines = input.lines ?? [];
  if (dir === 'exp' && input.known) {
    const key = side === 'biz' ? input.known.b : input.known.h;
    const id = `${side}.exp.${key}`;
    if (CLASS_BY_ID.has(id)) return { classId: id, conf: 0.85, by: 'known' };
  }
  if (dir === 'exp') {
    const head = lines.slice(0, 30).map(foldName);
    if (input.isFine || head.some((l) => FINE_WORDS.some((w) => hasWord(l, w)))) return { classId: `${side}.exp.fines`, conf: 0.8, by: 'keywords' };
  }
  if (dir === 'inc') return { classId: otherOf(side, dir), conf: 0.3, by: 'default' };
  const issuer = foldName(input.issuer ?? '');
  const folded = lines.slice(0, 60).map(foldName);
  const scores: { id: string; score: number }[] = [];
  for (const c of classesFor(side, dir, input.user ?? [])) {
    if (c.other) continue;
    let score = 0;
    for (const kw of c.kw) {
      if (hasWord(issuer, kw)) score += 3;
      folded.forEach((l, i) => {
        if (hasWord(l, kw)) score += i < 12 ? 1.5 : 1;
      });
    }
    if (score > 0) scores.push({ id: c.id, score });
  }
  if (!scores.length) return { classId: otherOf(side, dir), conf: 0.2, by: 'default' };
  scores.sort((a, b) => b.score - a.score);
  const best = scores[0].score;
  const second = scores[1]?.score ?? 0;
  const conf = Math.min(0.75, 0.35 + 0.05 * Math.min(best, 6) + ((best - second) / Math.max(best, 1)) * 0.2);
  return { classId: scores[0].id, conf: Math.round(conf * 1000) / 1000, by: 'keywords' };
}

/** The class's name in a language: built-in names from the tables, user classes by their own name. */
export function classLabel(id: string, lang: ClassLang, userClasses: readonly UserClass[] = []): string {
  const base = classBase(id);
  const b = BUILTIN_CLASSES.find((c) => c.id === base);
  if (b) return b.name[lang] ?? b.name.en;
  return userClasses.find((u) => u.id === id || u.id === base)?.name ?? '';
}
