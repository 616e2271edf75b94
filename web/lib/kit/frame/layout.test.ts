import { describe, expect, it } from 'vitest';
import { dividerWidth, foldFor, moreRows, shownMenuWidth, titleWords, wideTitle, type Foldable } from './layout';

describe('shown menu width', () => {
  it.each([
    // menu minimum, stored width, window, shown, floor
    [0, 805, 1000, 640, 322],
    [0, 410, 1280, 410, 322],
    [400, 410, 700, 350, 350],
    [150, 100, 1000, 200, 200],
    [0, 300, 700, 322, 322],
  ])('need %i, stored %i, window %i', (need, stored, win, shown, floor) => {
    expect(shownMenuWidth(need, stored, win)).toEqual({ shown, floor });
  });
});

describe('divider drag', () => {
  it('follows the pointer on the screen side of the menu and stops at the floor', () => {
    expect(dividerWidth(400, 50, 322, false)).toBe(450);
    expect(dividerWidth(400, 50, 322, true)).toBe(350);
    expect(dividerWidth(400, -200, 322, false)).toBe(322);
  });
});

describe('wide title', () => {
  it.each([
    ['Listas', 'categories', false, 'es', 'Lists', 'Listas \u00B7 Lists'],
    ['Lists', 'categories', false, 'en', 'Lists', 'Lists'],
    ['Inicio', 'index', false, 'es', 'Home', 'Inicio'],
    ['Tareas', 'tasks', true, 'es', 'Tasks', 'Tareas'],
    ['Tasks', 'tasks', false, 'es', 'Tasks', 'Tasks'],
    ['Ajustes', null, false, 'es', '', 'Ajustes'],
  ])('%s on %s', (title, tab, brand, lang, englishTab, want) => {
    expect(wideTitle(title, { tab, brand, lang, englishTab })).toBe(want);
  });
});

describe('folding the home bar', () => {
  const all: Foldable[] = ['archive', 'recent', 'info', 'add', 'search'];
  it('folds archive, then recent, then information as the row narrows, then goes compact', () => {
    expect(foldFor(1000, 500, 40, all)).toEqual({ folded: [], compact: false });
    expect(foldFor(620, 500, 40, all)).toEqual({ folded: ['archive', 'recent'], compact: false });
    expect(foldFor(580, 500, 40, all)).toEqual({ folded: ['archive', 'recent', 'info'], compact: false });
    expect(foldFor(499, 500, 40, all)).toEqual({ folded: all, compact: true });
  });
  it('skips buttons the screen does not have', () => {
    expect(foldFor(560, 500, 40, ['archive', 'recent', 'info', 'search'])).toEqual({ folded: ['archive', 'recent', 'info'], compact: false });
  });
});

describe('more drop-down rows', () => {
  it('narrow: everything the bar cannot hold, in order', () => {
    expect(moreRows({ narrow: true, wideBrand: false, canAdd: true, hasInfo: true, folded: [] })).toEqual(
      ['add', 'search', 'recent', 'shared', 'archive', 'settings', 'cashflow', 'tips', 'zoom', 'info']);
  });
  it('wide brand bar: only what folded, plus the rows that live there', () => {
    expect(moreRows({ narrow: false, wideBrand: true, canAdd: true, hasInfo: true, folded: [] })).toEqual(['cashflow', 'tips', 'zoom']);
    expect(moreRows({ narrow: false, wideBrand: true, canAdd: false, hasInfo: true, folded: ['archive', 'recent', 'info'] })).toEqual(
      ['recent', 'archive', 'cashflow', 'tips', 'zoom', 'info']);
  });
});

describe('pane title words', () => {
  it.each([
    ['Groceries for the week', [], 'Groceries', 'for the week'],
    ['Instant Memo notes', [], 'Instant Memo', 'notes'],
    ['Do It', [], 'Do It', ''],
    ['List - Groceries', ['Drawer', 'Folder', 'List'], 'Groceries', ''],
  ])('%s', (title, prefixes, first, rest) => {
    expect(titleWords(title, prefixes)).toEqual({ first, rest });
  });
});
