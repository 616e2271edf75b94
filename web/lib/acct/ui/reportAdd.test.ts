import { describe, expect, it } from 'vitest';
import { translate } from '../../i18n/state';
import { card } from '../../files/fixtures.test-util';
import { dupQuestion, errorLines } from './reportAdd';

const t = (key: string, p?: Record<string, string | number>) => translate('en', key, p);
const dup = (name: string) => ({ name, existing: card(name, 'h' + name, { place: { list: 'L' } }) });

describe('the report of added documents', () => {
  it('asks about one duplicate with its place, several by name, at most five', () => {
    expect(dupQuestion(t, [dup('a.pdf')], () => 'General document')).toBe('“a.pdf” is already in General document. Add it again?');
    const seven = ['1', '2', '3', '4', '5', '6', '7'].map((n) => dup(n + '.pdf'));
    const text = dupQuestion(t, seven, () => 'X');
    expect(text).toContain('• 5.pdf');
    expect(text).not.toContain('6.pdf');
    expect(text).toContain('and 2 more');
  });

  it.each([
    ['type', 'a.doc'],
    ['size', 'big.pdf'],
    ['read', 'gone.pdf'],
  ] as const)('names the reason %s with the file', (error, name) => {
    const [line] = errorLines(t, [{ name, error }]);
    expect(line.startsWith(name + ': ')).toBe(true);
    expect(line).not.toContain('x150f.');
  });
});
