import { beforeEach, describe, expect, it } from 'vitest';
import { FOCUS_KEY, getCardFocus, loadCardFocus, parseFocus, setCardFocus } from './requests';

describe('card focus', () => {
  beforeEach(() => localStorage.clear());
  it.each([
    ['{"kind":"group","id":"g1"}', { kind: 'group', id: 'g1' }],
    ['{"kind":"shelf","id":"g1"}', null],
    ['{"kind":"list","id":5}', null],
    ['not json', null],
    [null, null],
  ])('parses %s', (raw, want) => {
    expect(parseFocus(raw)).toEqual(want);
  });
  it('is stored, and removed when cleared; a focus set before the read wins', () => {
    localStorage.setItem(FOCUS_KEY, '{"kind":"list","id":"old"}');
    setCardFocus({ kind: 'group', id: 'g' });
    loadCardFocus();
    expect(getCardFocus()).toEqual({ kind: 'group', id: 'g' });
    expect(JSON.parse(localStorage.getItem(FOCUS_KEY)!)).toEqual({ kind: 'group', id: 'g' });
    setCardFocus(null);
    expect(localStorage.getItem(FOCUS_KEY)).toBeNull();
  });
});
