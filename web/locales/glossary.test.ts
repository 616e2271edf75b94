// One word per concept: a text whose English holds a glossary word carries
// that language's word too.
import { describe, expect, it } from 'vitest';
import { NAMESPACES } from './index';
import { GLOSSARY } from './glossary';
import { checkGlossary, leaves } from '../lib/i18n/check';
import { translate } from '../lib/i18n/state';
import { createTranslator } from '../lib/i18n/translate';
import { fromRows, type TextTree } from './types';

/** Every key of the tables, as "namespace.path"; the help pages are prose, judged by hand. */
function allKeys(): string[] {
  const out: string[] = [];
  for (const [ns, texts] of Object.entries(NAMESPACES)) {
    if (ns === 'help') continue;
    for (const path of leaves(texts.en as TextTree).keys()) out.push(`${ns}.${path}`);
  }
  return out;
}

// The plural "other" form, placeholders left as written.
const shown = (lang: string, key: string) => translate(lang, key, undefined, undefined);

// Texts where the word is rightly absent; keep this short and say why.
const EXCEPTIONS = new Set<string>([
  // Payment cards, not the cards of a list.
  'he:acctClasses.biz.exp.bankFees',
  'ru:acctClasses.biz.exp.bankFees',
  'ru:x17acctui.topic_card',
  // Machines and appliances as a bookkeeping class, not the computer the user works on.
  'ja:acctClasses.biz.exp.machinery',
  // Calendar events: the reminder corrections rename the English "Event" on screen; the
  // other languages keep their word for an event, which is what the item is.
  'calendar.kind.event',
  'calendar.group.event',
  // "lists" is the verb here.
  'settings.reminderHint',
]);

describe('glossary', () => {
  it('every text whose English holds a glossary word uses the language\'s word', () => {
    expect(checkGlossary(allKeys(), shown, GLOSSARY, EXCEPTIONS)).toEqual([]);
  });

  it('so do the female forms', () => {
    const female = (lang: string, key: string) => translate(lang, key, undefined, lang === 'en' ? undefined : 'f');
    expect(checkGlossary(allKeys(), female, GLOSSARY, EXCEPTIONS)).toEqual([]);
  });

  it('lists no exception that the check no longer needs', () => {
    const needed = new Set(checkGlossary(allKeys(), shown, GLOSSARY).map((p) => p.slice(0, p.indexOf(' '))));
    const keyOf = (id: string) => id.slice(id.indexOf(':') + 1);
    const unused = [...EXCEPTIONS].filter((e) => (e.includes(':') ? !needed.has(e) : ![...needed].some((n) => keyOf(n) === e)));
    expect(unused).toEqual([]);
  });
});

describe('the glossary check itself', () => {
  const tr = createTranslator({
    namespaces: {
      g: fromRows([
        // key, en, he, ar, es, ja, ru, zh
        ['a', 'Open the card', 'פתיחת הכרטיס', 'فتح البطاقة', 'Abrir la ficha', 'カードを開く', 'Открыть карточку', '開啟卡片'],
        ['b', 'Share the list', 'שיתוף', 'مشاركة', 'Compartir', '共有', 'Поделиться', '分享清單'],
        ['c', 'Cardboard', 'קרטון', 'كرتون', 'Cartón', '段ボール', 'Картон', '紙板'],
      ]),
    },
  });
  const glossary = [
    { concept: 'card', en: /\bcards?\b/i, words: { es: /tarjeta/i, ru: /карточ/i } },
    { concept: 'share', en: /\bshare\b/i, words: { zh: /共用/ } },
  ];
  const render = (lang: string, key: string) => tr(lang, key);

  it('names each language that lacks its word and only those, whole English words only', () => {
    const got = checkGlossary(['g.a', 'g.b', 'g.c'], render, glossary).map((p) => p.slice(0, p.indexOf(' ')));
    expect(got).toEqual(['es:g.a', 'zh:g.b']);
  });

  it('skips an excepted key in that language only', () => {
    const got = checkGlossary(['g.a', 'g.b'], render, glossary, new Set(['es:g.a'])).map((p) => p.slice(0, p.indexOf(' ')));
    expect(got).toEqual(['zh:g.b']);
  });
});
