// Fitting names to widths, with a measurer of 10 px a character.
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { fitLine, headSplit, pickShort, shortNames, shrinkWords } from './fit';
import { FitText, HeadText, ShortText } from './FitText';
import { setMeasure } from './measure';

const tenPx = (s: string) => [...s].length * 10;

describe('shortNames', () => {
  it.each([
    ['five words, no separators', 'Alpha Beta Gamma Delta Epsilon', ['Alpha Beta Gamma Delta Epsilon', 'Alpha Beta Gamma', 'Alpha Beta', 'Alpha']],
    ['a dash between blanks after the second word', 'Alpha Beta - Gamma Delta', ['Alpha Beta - Gamma Delta', 'Alpha Beta', 'Alpha']],
    ['a bar between blanks after the third word', 'One Two Three | Four Five', ['One Two Three | Four Five', 'One Two Three', 'One Two', 'One']],
    ['a dash after the first word does not split', 'North - Acme Shop Branch', ['North - Acme Shop Branch', 'North - Acme', 'North']],
    ['a word ending with a colon after the first', 'Clients Acme: North Branch Office', ['Clients Acme: North Branch Office', 'Clients Acme', 'Clients']],
    ['the first word ending with a colon does not count', 'Project: Alpha Beta Gamma', ['Project: Alpha Beta Gamma', 'Project: Alpha Beta', 'Project: Alpha', 'Project']],
    ['trailing commas, slashes and parentheses are dropped', 'Home, (garden) / Yard', ['Home, (garden) / Yard', 'Home, (garden)', 'Home']],
    ['runs of blanks collapse', '  Red   Blue  ', ['Red Blue', 'Red']],
    ['two words', 'Red Blue', ['Red Blue', 'Red']],
    ['one word', 'Red', ['Red']],
    ['repeats are kept once', 'Red, Red', ['Red, Red', 'Red']],
  ])('%s', (_, text, forms) => {
    expect(shortNames(text)).toEqual(forms);
  });
});

describe('fitLine', () => {
  it.each([
    ['fits', 'Red Blue', 80, 'Red Blue'],
    ['fits within 1 px', 'Red Blue', 79, 'Red Blue'],
    ['one word is never cut', 'Extraordinary', 30, 'Extraordinary'],
    ['cut to the words that fit', 'Alpha Beta Gamma Delta', 120, 'Alpha Beta\u2026'],
    ['at least one word', 'Alpha Beta Gamma', 20, 'Alpha\u2026'],
    ['ten words show at most eight', 'a b c d e f g h i j', 180, 'a b c d e f g h\u2026'],
  ])('%s', (_, text, width, shown) => {
    expect(fitLine(text, width, tenPx)).toBe(shown);
  });
});

describe('short forms, shrinking and heads', () => {
  it('picks the longest short form that fits, else the shortest', () => {
    const forms = shortNames('Alpha Beta Gamma Delta');
    expect(pickShort(forms, 100, tenPx)).toBe('Alpha Beta');
    expect(pickShort(forms, 3, tenPx)).toBe('Alpha');
    expect(pickShort(forms, 500, tenPx)).toBe('Alpha Beta Gamma Delta');
  });

  it('shrinks only the words wider than the box', () => {
    const m = (s: string, f: { fontSize?: number }) => [...s].length * (f.fontSize ?? 16) * 0.5;
    // "Extraordinary" at 20 px is 130 px wide in a 101 px box.
    expect(shrinkWords('An Extraordinary day', 101, { fontSize: 20 }, m)).toEqual([
      { word: 'An', size: 20 },
      { word: 'Extraordinary', size: Math.floor(((20 * 100) / 130) * 0.96 * 10) / 10 },
      { word: 'day', size: 20 },
    ]);
    expect(shrinkWords('Wide', 10, {}, m)[0].size).toBe(Math.floor(((16 * 9) / 32) * 0.96 * 10) / 10);
  });

  it.each([
    ['not measured yet', 'Tasks of today', 'Tasks', null, { big: 'Tasks of today', rest: '' }],
    ['fits big', 'Tasks of today', 'Tasks', 140, { big: 'Tasks of today', rest: '' }],
    ['only the head', 'Tasks of today', 'Tasks', 100, { big: 'Tasks', rest: ' of today' }],
    ['the first word when the head does not start it', 'My tasks of today', 'Tasks', 100, { big: 'My', rest: ' tasks of today' }],
  ])('head text: %s', (_, text, head, width, split) => {
    expect(headSplit(text, head, width, tenPx)).toEqual(split);
  });
});

describe('the fitted text components', () => {
  let restore: ReturnType<typeof setMeasure> | null = null;
  afterEach(() => {
    cleanup();
    if (restore) setMeasure(restore);
    restore = null;
  });

  // The layout width a component is given, through its wrapper's layout event.
  function layout(container: HTMLElement, width: number) {
    const wrapper = container.firstElementChild as unknown as { __reactLayoutHandler?: (e: unknown) => void };
    expect(wrapper.__reactLayoutHandler).toBeTypeOf('function');
    act(() => wrapper.__reactLayoutHandler!({ nativeEvent: { layout: { width, height: 20 } } }));
  }

  it.each([
    ['FitText', <FitText text="Alpha Beta Gamma Delta" />, 'Alpha Beta\u2026'],
    ['ShortText', <ShortText text="Alpha Beta Gamma Delta" />, 'Alpha Beta'],
  ])('%s shows the fitted form and keeps the whole text as its name', (_, el, shown) => {
    restore = setMeasure((s) => tenPx(s));
    const { container, getByLabelText } = render(el);
    expect(getByLabelText('Alpha Beta Gamma Delta').textContent).toBe('Alpha Beta Gamma Delta');
    layout(container, 120);
    expect(getByLabelText('Alpha Beta Gamma Delta').textContent).toBe(shown);
  });

  it('FitText with shrink wraps and draws only the too-wide words smaller', () => {
    restore = setMeasure((s, f) => [...s].length * (f.fontSize ?? 16) * 0.5);
    const { container, getByLabelText } = render(<FitText shrink text="An Extraordinary day" style={{ fontSize: 20 }} />);
    layout(container, 101);
    const words = [...getByLabelText('An Extraordinary day').children].map((e) => [e.textContent, (e as HTMLElement).style.fontSize]);
    expect(words).toEqual([['An', '20px'], [' Extraordinary', Math.floor(((20 * 100) / 130) * 0.96 * 10) / 10 + 'px'], [' day', '20px']]);
  });

  it('HeadText draws only the head big when the whole is too wide', () => {
    restore = setMeasure((s) => tenPx(s));
    const { container, getByLabelText } = render(<HeadText text="Tasks of today" head="Tasks" style={{ fontSize: 12 }} big={{ fontSize: 13 }} />);
    const whole = getByLabelText('Tasks of today');
    expect(whole.firstElementChild!.textContent).toBe('Tasks of today');
    layout(container, 100);
    expect(whole.firstElementChild!.textContent).toBe('Tasks');
    expect(whole.textContent).toBe('Tasks of today');
  });
});
