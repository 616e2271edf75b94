// Script and punctuation of every text: the rules a pattern can judge.
import { describe, expect, it } from 'vitest';
import { NAMESPACES } from './index';
import { checkCountForms, checkScripts } from '../lib/i18n/check';
import { fromRows } from './types';

// Texts that rightly break a rule; keep this short and say why.
const EXCEPTIONS = new Set<string>([]);

describe('script and punctuation', () => {
  it('every text follows the rules of its language', () => {
    expect(checkScripts(NAMESPACES, EXCEPTIONS)).toEqual([]);
  });

  it('every count in ru and ar reads right for every number', () => {
    expect(checkCountForms(NAMESPACES)).toEqual([]);
  });
});

describe('the script and count checks themselves', () => {
  const ns = {
    n: fromRows([
      // key, en, he, ar, es, ja, ru, zh
      ['vat', 'VAT', 'מע"מ', 'ضريبة, رسوم', '¿IVA? Sin IVA?', '消費税', 'НДС', '營業稅'],
      ['inName', 'In {{name}}', 'ב{{name}}', 'في {{name}}', 'En {{name}}', '期限: {{name}}', 'Праздник Цисі', '關閉 – 再提醒'],
      ['br', 'Name (optional)', 'שם (רשות)', 'الاسم (اختياري)', 'Nombre (opcional)', '名前(任意)', 'Имя "по желанию"', '名稱（選填）'],
      ['ok', 'Due: {{when}}', 'ב־{{when}} ו־21', 'الموعد: {{when}}', 'Vence: {{when}}', '期限：{{when}}', 'Готово — {{when}}', '期限：{{when}}'],
      [
        'n',
        { one: '{{count}} task', other: '{{count}} tasks' },
        { one: 'משימה אחת', other: '{{count}} משימות' },
        { one: 'مهمة واحدة', other: '{{count}} مهام' },
        { other: '{{count}} tareas' },
        { other: 'タスク{{count}}件' },
        { one: '{{count}} задача', other: '{{count}} мин.' },
        { other: '{{count}} 項任務' },
      ],
      [
        'm',
        { other: '{{count}} tasks' },
        { other: '{{count}} משימות' },
        { one: 'مهمة واحدة', few: '{{count}} مهام', other: '{{count}} مهمة' },
        { other: '{{count}} tareas' },
        { other: 'タスク{{count}}件' },
        { other: '{{count}} задачи' },
        { other: '{{count}} 項任務' },
      ],
    ]),
  };

  it('names each broken rule and passes the right forms', () => {
    const ids = checkScripts(ns).map((p) => p.split(': ').slice(0, 2).join(': '));
    expect(ids).toEqual([
      'he:n.vat: ASCII " as gershayim (use ״)',
      'he:n.inName: one-letter prefix before a digit or placeholder without maqaf (ב־, ו־)',
      'ar:n.vat: ASCII comma or question mark after Arabic (use ، ؟)',
      'es:n.vat: question without ¿',
      'ja:n.inName: ASCII colon after Japanese (use ：)',
      'ja:n.br: ASCII brackets around Japanese (use （）)',
      'ru:n.inName: Ukrainian or Belarusian letter',
      'ru:n.br: ASCII or English quotes (use «»)',
      'zh:n.inName: spaced dash (use brackets)',
    ]);
  });

  it('flags a count before a word in ar and ru only, and skips plurals that carry further forms', () => {
    expect(checkCountForms(ns).map((p) => p.slice(0, p.indexOf(': ')))).toEqual(['ru:n.m', 'ar:n.n']);
  });
});
