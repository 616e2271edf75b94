// Data for the text corrections the lookup applies to a found text. The
// tables already carry the final wording, so most of these are no-ops; they
// stay so that texts written in the older terms still read right.
import type { Lang } from './types';

export type Pairs = ReadonlyArray<readonly [string, string]>;

export interface AccountCorrection {
  /** Texts that get a blank line and the slogan appended. */
  readonly announceKeys: readonly string[];
  readonly sloganKey: string;
  /** Help body rebuilt from pieces when it has exactly `pieces` of them. */
  readonly bodyKey: string;
  readonly pieces: number;
  readonly introKey: string;
  /** piece index -> key of the body that replaces it (heading kept) */
  readonly pieceBodies: Readonly<Record<number, string>>;
}

export interface WordCorrection {
  readonly namespaces: readonly string[];
  /** [pattern, replacement]; matched as whole words, first letter's case kept */
  readonly words: Partial<Record<Lang, Pairs>>;
}

export interface KeyCorrection {
  /** per language and key: a whole text, or pairs replaced everywhere */
  readonly keys: Partial<Record<Lang, Readonly<Record<string, string | Pairs>>>>;
  /** per language: pairs replaced in every text afterwards */
  readonly general: Partial<Record<Lang, Pairs>>;
}

export interface SentenceCorrection {
  readonly key: string;
  readonly sentences: Partial<Record<Lang, readonly [string, string]>>;
}

export interface LastSentenceCorrection {
  readonly key: string;
  readonly patterns: Partial<Record<Lang, RegExp>>;
}

export interface CorrectionData {
  readonly account: AccountCorrection;
  readonly words: WordCorrection;
  readonly keyed: KeyCorrection;
  readonly sentence: SentenceCorrection;
  readonly lastSentence: LastSentenceCorrection;
}

export const CORRECTIONS: CorrectionData = {
  account: {
    announceKeys: ['x134a.scannerSoon', 'x134a.filesSoon', 'x134a.cashflowSoon', 'x134a.mailSoon'],
    sloganKey: 'x149d.slogan',
    bodyKey: 'help.pages.account.body',
    pieces: 10,
    introKey: 'x149d.accountIntro',
    pieceBodies: { 2: 'x149d.accountStay', 4: 'x149d.accountSync', 6: 'x149d.accountSignOut' },
  },
  words: {
    namespaces: [
      'calendar', 'tasksTab', 'listRepeat', 'repeat', 'trash', 'home', 'help', 'x98', 'x101b',
      'x109c', 'x109d', 'x117k', 'x117l', 'x121r', 'x121x', 'x124k', 'x127w', 'x129b', 'x129c',
      'x129e', 'x131s', 'x132x', 'x133z', 'x147c', 'x148c', 'x149d', 'x99d',
    ],
    words: {
      en: [
        ['rule tasks', 'recurring reminders'],
        ['rule task', 'recurring reminder'],
        ['procedure tasks', 'recurring reminders'],
        ['procedure task', 'recurring reminder'],
        ['rule lists', 'recurring reminder lists'],
        ['rule list', 'recurring reminder list'],
        ['procedures', 'recurring reminder lists'],
        ['procedure', 'recurring reminder list'],
        ['rules', 'recurring reminder lists'],
        ['rule', 'recurring reminder list'],
        ['events', 'reminders'],
        ['event', 'reminder'],
      ],
      es: [
        ['eventos', 'recordatorios'],
        ['evento', 'recordatorio'],
      ],
    },
  },
  keyed: {
    keys: {},
    general: {
      en: [['reminder tasks and reminders together', 'reminders on tasks and lists together']],
    },
  },
  sentence: { key: 'x158a.info', sentences: {} },
  lastSentence: {
    key: 'settings.builtinGroupsHint',
    patterns: {
      en: /empty/i,
      es: /vac[ií]o/i,
      he: /ריק/,
      ar: /فارغ/,
      ru: /пуст/i,
      ja: /空の/,
      zh: /空的/,
    },
  },
};
