import { describe, expect, it } from 'vitest';
import { changeDraft, draftToSave, startDraft, undoDraft } from './inlineEdit';
import { shortDate, stepsProgress, whenText, whoName } from './taskTexts';

const t = (k: string) => k;

describe('when texts', () => {
  const now = new Date(2026, 5, 15, 12, 0);
  it.each([
    [new Date(2026, 5, 15, 9, 5), /^tasksTab\.today, /],
    [new Date(2026, 5, 14, 23, 59), /^tasksTab\.yesterday, /],
    [new Date(2026, 5, 13, 8, 0), /^6\/13$/],
    [new Date(2025, 5, 15, 8, 0), /^6\/15$/],
  ])('%s', (d, want) => {
    expect(whenText(d.toISOString(), t, 'en', now)).toMatch(want);
  });
  it('bad dates give nothing', () => {
    expect(whenText('nope', t)).toBe('');
    expect(shortDate('nope')).toBe('');
  });
  it.each([
    ['he', '3.1.07'], ['en', '1/3/07'], ['es', '3/1/07'], ['ru', '03.01.07'], ['ja', '07/1/3'], ['zh', '07/1/3'], ['ar', '3/1/07'],
  ])('short date in %s has a two-digit year: %s', (lang, want) => {
    expect(shortDate(new Date(2007, 0, 3).toISOString(), lang)).toBe(want);
  });
  it.each([
    ['he', /^13\.6$/], ['en', /^6\/13$/], ['ru', /^13\.06$/], ['ja', /^6\/13$/],
  ])('an older day in %s is day and month in its order', (lang, want) => {
    expect(whenText(new Date(2026, 5, 13, 8, 0).toISOString(), t, lang, now)).toMatch(want);
  });
});

describe('steps and authors', () => {
  it('progress counts done steps', () => {
    expect(stepsProgress({})).toBeNull();
    expect(stepsProgress({ steps: [{ id: 'a', text: 'x', done: true }, { id: 'b', text: 'y', done: false }] })).toBe('1/2');
  });
  it.each([
    [undefined, undefined, 'share.you'],
    ['me', 'Me', 'share.you'],
    ['u2', 'Stored', 'Member'],
    ['u3', 'Stored', 'Stored'],
    ['u4', undefined, 'share.someone'],
  ])('who %s', (uid, stored, want) => {
    expect(whoName(uid, stored, t, 'me', { u2: 'Member' })).toBe(want);
  });
});

describe('inline edit draft', () => {
  it('keeps up to three earlier versions, one per pause', () => {
    let d = startDraft('a');
    d = changeDraft(d, 'ab', 1000);
    d = changeDraft(d, 'abc', 1100); // no pause: same version
    d = changeDraft(d, 'abcd', 2000);
    d = changeDraft(d, 'abcde', 3000);
    d = changeDraft(d, 'abcdef', 4000);
    expect(d.past).toEqual(['abc', 'abcd', 'abcde']);
    d = undoDraft(undoDraft(undoDraft(d)));
    expect(d.text).toBe('abc');
    expect(undoDraft(d)).toBe(d);
  });
  it.each([
    ['same', ' same ', null],
    ['x', '   ', null],
    ['x', 'y', 'y'],
  ])('save %s -> %s', (orig, edited, want) => {
    expect(draftToSave(orig, edited)).toBe(want);
  });
});
