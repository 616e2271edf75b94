import { describe, expect, it } from 'vitest';
import type { NamespaceTexts } from '../../locales/types';
import type { CorrectionData } from '../../locales/corrections';
import { aliasKey, createTranslator, fillPlaceholders, type AliasData } from './translate';
import { chooseLanguage, deviceLanguage, getLanguage, READY_LANGUAGES } from './languages';

const empty = { en: {}, he: {}, ar: {}, es: {}, ja: {}, ru: {}, zh: {} };

const NS: Record<string, NamespaceTexts> = {
  task: {
    ...empty,
    en: {
      count: { one: '{{count}} task', other: '{{count}} tasks' },
      onlyEn: 'English only',
      added: 'You added it',
      items: '{{n}} items',
      nested: { deep: { leaf: 'leaf' } },
      noOther: { one: 'one only' },
    },
    he: { count: { one: 'משימה אחת', other: '{{count}} משימות' }, added: 'הוספת' },
    ru: { count: { one: '{{count}} задача', other: 'Задач: {{count}}' } },
    ar: { count: { one: 'مهمة واحدة', other: 'المهام: {{count}}' } },
    female: {
      he: { added: 'הוספת (נ)', count: { one: 'נקבה אחת' } },
    },
  },
  x159a: { ...empty, en: { reminders: 'Reminders' } },
  x154a: { ...empty, en: {} },
};

const translate = createTranslator({ namespaces: NS });

describe('lookup', () => {
  it.each([
    ['unknown key returns itself', 'en', 'a.b', undefined, undefined, 'a.b'],
    ['key without a namespace dot', 'en', 'plain', undefined, undefined, 'plain'],
    ['nested path', 'en', 'task.nested.deep.leaf', undefined, undefined, 'leaf'],
    ['path through a text finds nothing', 'en', 'task.onlyEn.more', undefined, undefined, 'task.onlyEn.more'],
    ['object without other is no text', 'en', 'task.noOther', { count: 1 }, undefined, 'task.noOther'],
    ['missing in Japanese falls back to English', 'ja', 'task.onlyEn', undefined, undefined, 'English only'],
    ['female text only for gender f', 'he', 'task.added', undefined, undefined, 'הוספת'],
    ['female text for gender f', 'he', 'task.added', undefined, 'f', 'הוספת (נ)'],
    ['female one over main other: count 1', 'he', 'task.count', { count: 1 }, 'f', 'נקבה אחת'],
    ['female one over main other: count 5', 'he', 'task.count', { count: 5 }, 'f', '5 משימות'],
    ['female form not used for the English fallback', 'he', 'task.onlyEn', undefined, 'f', 'English only'],
    ['Russian 21 takes one', 'ru', 'task.count', { count: 21 }, undefined, '21 задача'],
    ['Russian 3 takes other', 'ru', 'task.count', { count: 3 }, undefined, 'Задач: 3'],
    ['Arabic 0 takes other', 'ar', 'task.count', { count: 0 }, undefined, 'المهام: 0'],
    ['Hebrew 2 takes other', 'he', 'task.count', { count: 2 }, undefined, '2 משימות'],
    ['English 1 takes one', 'en', 'task.count', { count: 1 }, undefined, '1 task'],
    ['no count uses the form for 0', 'en', 'task.count', {}, undefined, ' tasks'],
    ['count given as text', 'en', 'task.count', { count: '1' }, undefined, '1 task'],
    ['missing placeholder becomes empty', 'en', 'task.items', { count: 3 }, undefined, ' items'],
    ['no params leaves braces', 'en', 'task.items', undefined, undefined, '{{n}} items'],
    ['aliased key finds the new text', 'en', 'calendar.events', undefined, undefined, 'Reminders'],
    ['aliased key without text returns the target', 'en', 'trash.kinds.clock', undefined, undefined, 'x154a.kindClock'],
    ['prototype names are not texts', 'en', 'task.constructor', undefined, undefined, 'task.constructor'],
  ] as const)('%s', (_name, lang, key, params, gender, want) => {
    expect(translate(lang, key, params as never, gender)).toBe(want);
  });
});

describe('key aliases', () => {
  it.each([
    ['listTypes.suppliers.name', 'x102a.sup_name'],
    ['x101c.docsHead_suppliers', 'x102a.docsHead'],
    ['smartCards.types.suppliers', 'x96.supplierCard'],
    ['listTypes.clients.name', 'listTypes.clients.name'],
    // two moves in a row
    ['settings.recommendMessage', 'x149d.recommendMessage'],
    ['x151d.info', 'x158a.info'],
    ['x98.guestBanner', 'x149d.guestBanner'],
    ['x149a.emptyCore', 'x168a.emptyCore'],
    ['x150f.filesInfo', 'x148f.filesInfo'],
  ])('%s -> %s', (from, to) => {
    expect(aliasKey(from)).toBe(to);
  });

  it('keeps file keys when files live in cloud storage', () => {
    expect(aliasKey('x150f.filesInfo', undefined, true)).toBe('x150f.filesInfo');
  });

  it('applies maps in order so a later map sees an earlier result', () => {
    const aliases: AliasData = {
      supplier: {},
      fixed: {},
      fileCloudOff: {},
      patches: [
        ['a', { 'old.k': 'mid.k' }],
        ['b', { 'mid.k': 'new.k' }],
      ],
    };
    expect(aliasKey('old.k', aliases)).toBe('new.k');
    const reversed: AliasData = { ...aliases, patches: [...aliases.patches].reverse() };
    expect(aliasKey('old.k', reversed)).toBe('mid.k');
  });
});

describe('placeholders', () => {
  it('fills names of letters, digits and underscore, leaves other braces', () => {
    expect(fillPlaceholders('{{a_1}}-{{b}}-{{ c }}-{x}', { a_1: 7, b: null })).toBe('7--{{ c }}-{x}');
  });
});

describe('text corrections', () => {
  const base: CorrectionData = {
    account: {
      announceKeys: ['x134a.filesSoon'],
      sloganKey: 'x149d.slogan',
      bodyKey: 'help.pages.account.body',
      pieces: 4,
      introKey: 'x149d.accountIntro',
      pieceBodies: { 2: 'x149d.accountStay' },
    },
    words: {
      namespaces: ['calendar'],
      words: {
        en: [
          ['rule tasks', 'recurring reminders'],
          ['rule', 'recurring reminder list'],
          ['events', 'reminders'],
        ],
      },
    },
    keyed: {
      keys: { en: { 'home.a': 'Whole', 'home.b': [['old', 'new']] } },
      general: { en: [['reminder tasks and reminders together', 'reminders on tasks and lists together']] },
    },
    sentence: { key: 'x158a.info', sentences: { en: ['Old sentence.', 'New sentence.'] } },
    lastSentence: { key: 'settings.builtinGroupsHint', patterns: { en: /empty/i, ja: /空の/ } },
  };
  const tables: Record<string, NamespaceTexts> = {
    x134a: { ...empty, en: { filesSoon: 'Files are coming.' } },
    x149d: {
      ...empty,
      en: { slogan: 'Stay tuned', accountIntro: 'INTRO', accountStay: 'STAY' },
      he: { slogan: 'הישאר', accountIntro: 'מבוא' },
      female: { he: { slogan: 'הישארי' } },
    },
    help: {
      ...empty,
      en: { pages: { account: { body: 'first\n## One\nbody1\n## Two\nbody2\n## Three\nbody3' } } },
      he: { pages: { account: { body: 'a\n## b\nc' } } },
    },
    calendar: {
      ...empty,
      en: {
        a: 'Rule tasks and Events: one rule, many events, no rulers.',
        p: '{{events}} events, {{rule}}',
      },
    },
    tasksTab: { ...empty, en: { a: 'A rule stays' } },
    home: { ...empty, en: { a: 'x', b: 'an old one', c: 'reminder tasks and reminders together' } },
    x158a: { ...empty, en: { info: 'Start. Old sentence. End.' } },
    settings: {
      ...empty,
      en: { builtinGroupsHint: 'Kits are ready. You may also start an empty folder.' },
      ja: { builtinGroupsHint: '空のフォルダー。' },
      he: { builtinGroupsHint: 'Only one sentence here about an empty one.' },
    },
  };
  const tr = createTranslator({ namespaces: tables, corrections: base });

  it.each([
    ['slogan appended', 'en', 'x134a.filesSoon', undefined, 'Files are coming.\n\nStay tuned'],
    ['female slogan', 'he', 'x134a.filesSoon', 'f', 'Files are coming.\n\nהישארי'],
    ['account body rebuilt when it has the piece count', 'en', 'help.pages.account.body', undefined, 'INTRO\n## One\nbody1\n## Two\nSTAY\n## Three\nbody3'],
    ['account body with other piece count unchanged', 'he', 'help.pages.account.body', undefined, 'a\n## b\nc'],
    ['words renamed, case of first letter kept', 'en', 'calendar.a', undefined, 'Recurring reminders and Reminders: one recurring reminder list, many reminders, no rulers.'],
    ['placeholder names are not renamed', 'en', 'calendar.p', undefined, '{{events}} reminders, {{rule}}'],
    ['words only inside listed namespaces', 'en', 'tasksTab.a', undefined, 'A rule stays'],
    ['whole replacement per key', 'en', 'home.a', undefined, 'Whole'],
    ['pairs per key', 'en', 'home.b', undefined, 'an new one'],
    ['general pairs', 'en', 'home.c', undefined, 'reminders on tasks and lists together'],
    ['sentence replaced', 'en', 'x158a.info', undefined, 'Start. New sentence. End.'],
    ['last sentence about the empty folder dropped', 'en', 'settings.builtinGroupsHint', undefined, 'Kits are ready.'],
    ['a whole text that is one sentence stays', 'ja', 'settings.builtinGroupsHint', undefined, '空のフォルダー。'],
    ['no pattern for the language', 'he', 'settings.builtinGroupsHint', undefined, 'Only one sentence here about an empty one.'],
  ] as const)('%s', (_n, lang, key, gender, want) => {
    expect(tr(lang, key, undefined, gender)).toBe(want);
  });
});

describe('languages', () => {
  it('lists the ready languages in table order', () => {
    expect(READY_LANGUAGES.map((l) => l.code)).toEqual(['he', 'en', 'zh', 'es', 'ar', 'ru', 'ja']);
  });
  it.each([
    [['iw-IL', 'en-US'], 'he'],
    [['de-DE'], 'en'],
    [['de-DE', 'ja-JP'], 'ja'],
    [['zh-Hant-TW'], 'zh'],
    [['AR_EG'], 'ar'],
    [[], 'en'],
  ])('device %j -> %s', (locales, want) => {
    expect(deviceLanguage(locales)).toBe(want);
  });
  it('prefers the settings language when ready, else the device', () => {
    expect(chooseLanguage('es', ['ru'])).toBe('es');
    expect(chooseLanguage('fr', ['ru'])).toBe('ru');
    expect(chooseLanguage(undefined, ['hi'])).toBe('en');
  });
  it('gives the English row for an unknown code and marks right-to-left', () => {
    expect(getLanguage('xx').code).toBe('en');
    expect(getLanguage('ar').rtl).toBe(true);
    expect(getLanguage('ur').ready).toBe(false);
  });
});
