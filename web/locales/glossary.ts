// One word per concept per language. Whoever writes a text whose English
// holds a concept uses that language's word for it; glossary.test.ts flags a
// text that does not. Each word is a pattern so inflected forms match
// (a stem, or the forms separated by |). A language without an entry has no
// fixed word for the concept (it is written freely there).
import type { Lang } from './types';

export interface GlossaryEntry {
  /** What the word means here, for the reader choosing a word. */
  readonly concept: string;
  /** Matched against the English text (case-insensitive, whole words). */
  readonly en: RegExp;
  readonly words: Partial<Record<Exclude<Lang, 'en'>, RegExp>>;
}

export const GLOSSARY: readonly GlossaryEntry[] = [
  {
    concept: 'folder: holds lists; sits in a drawer',
    en: /\bfolders?\b/i,
    words: { he: /תיקי/, ar: /مجلد/, es: /carpeta/i, ja: /フォルダー/, ru: /пап(?:к|ок)/i, zh: /資料夾/ },
  },
  {
    concept: 'drawer: holds folders',
    en: /\bdrawers?\b/i,
    words: { he: /מגיר/, ar: /درج|أدراج|الأدراج|ادراج/, es: /caj[oó]n|cajones/i, ja: /引き出し/, ru: /ящик/i, zh: /抽屜/ },
  },
  {
    concept: 'list: holds tasks or cards; sits in a folder',
    en: /\blists?\b/i,
    words: { he: /רשימ/, ar: /قائم|قوائم/, es: /lista/i, ja: /リスト/, ru: /спис/i, zh: /清單/ },
  },
  {
    concept: 'task: an item to do in a list',
    en: /\btasks?\b/i,
    words: { he: /משימ/, ar: /مهم|مهام/, es: /tarea/i, ja: /タスク/, ru: /задач/i, zh: /任務/ },
  },
  {
    concept: 'reminder: a notice at a set time',
    en: /\breminders?\b/i,
    words: { he: /תזכור/, ar: /تذكير|تذكيرات|التذكير/, es: /recordatorio/i, ja: /リマインダー/, ru: /напомина/i, zh: /提醒/ },
  },
  {
    concept: 'card: a contact, client or finance card in a list',
    en: /\bcards?\b/i,
    words: { he: /כרטיס/, ar: /بطاق/, es: /tarjeta/i, ja: /カード/, ru: /карточ/i, zh: /卡片|卡/ },
  },
  {
    concept: 'zoom: the size of the whole window',
    en: /\bzoom\b(?!\s+(?:in|out)\b)/i,
    words: { he: /זום/, ar: /تكبير/, es: /zoom/i, ja: /ズーム/, ru: /масштаб/i, zh: /縮放/ },
  },
  {
    concept: 'zoom in',
    en: /\bzoom\s+in\b/i,
    words: { he: /הגדל/, es: /ampliar/i, ja: /拡大/, ru: /увелич/i, zh: /放大/ },
  },
  {
    concept: 'zoom out',
    en: /\bzoom\s+out\b/i,
    words: { he: /הקטנ/, es: /reducir/i, ja: /縮小/, ru: /уменьш/i, zh: /縮小/ },
  },
  {
    concept: 'lead: a person who may become a client',
    en: /\bleads?\b/i,
    words: { he: /ליד/, ar: /محتمل/, es: /clientes? potencial(?:es)?/i, ja: /見込み客/, ru: /лид/i, zh: /潛在客戶/ },
  },
  {
    concept: 'device: a computer or phone the user works on',
    en: /\bdevices?\b/i,
    words: { he: /מכשיר/, ar: /جهاز|أجهز|اجهز/, es: /dispositivo/i, ja: /デバイス/, ru: /устройств/i, zh: /裝置/ },
  },
  {
    concept: 'courses: the list type of courses and lessons',
    en: /\bcourses?\b/i,
    words: { he: /קורס/, ar: /دور[ةا]|الدورات/, es: /curso/i, ja: /講座/, ru: /курс/i, zh: /課程/ },
  },
  {
    concept: 'share: giving others access to a drawer, folder or list',
    en: /\bshar(?:e|es|ed|ing)\b/i,
    words: { he: /שית|שות|שתפ|שתף/, ar: /مشارك|مشترك|تشارك|يشارك|شارك/, es: /compart/i, ja: /共有/, zh: /共用/ },
  },
  {
    concept: 'recurring: repeating on a rule',
    en: /\brecurring\b/i,
    words: { he: /חוזר/, ar: /متكرر/, es: /peri[oó]dic/i, ja: /繰り返し/, ru: /повтор/i, zh: /重複/ },
  },
  {
    concept: 'education: the built-in folder of courses',
    en: /\beducation folder\b/i,
    words: { he: /לימודים/, ar: /التعليم/, es: /educaci[oó]n/i, ja: /学習/, ru: /обучени/i, zh: /教育/ },
  },
];
