import { describe, expect, it } from 'vitest';
import { HELP_TOPICS, helpLines, helpTopic } from './topics';
import { translate } from '../i18n';
import { TABLE_LANGS as LANGS } from '../../locales/types';

describe('help topics', () => {
  it.each([
    ['lists', 'lists', 'builtin'],
    ['nope', 'start', 'account'],
    [undefined, 'start', 'account'],
    ['personal', 'personal', null],
  ])('route %s shows %s, next %s', (key, shown, next) => {
    const r = helpTopic(key);
    expect(r.topic.key).toBe(shown);
    expect(r.next?.key ?? null).toBe(next);
  });

  it('splits a body into headings, bullets, gaps and paragraphs', () => {
    expect(helpLines('## Top\nSome text\n\n\u2022 one\n\u2022two')).toEqual([
      { kind: 'heading', text: 'Top' },
      { kind: 'para', text: 'Some text' },
      { kind: 'gap' },
      { kind: 'bullet', text: 'one' },
      { kind: 'para', text: '\u2022two' },
    ]);
  });

  it('every topic has a title and a body with a heading in every language', () => {
    for (const lang of LANGS)
      for (const { key } of HELP_TOPICS) {
        const title = translate(lang, `help.pages.${key}.title`);
        const body = translate(lang, `help.pages.${key}.body`);
        expect(title, `${lang} ${key}`).not.toContain('help.pages');
        expect(body, `${lang} ${key}`).toMatch(/^## /m);
      }
  });
});
