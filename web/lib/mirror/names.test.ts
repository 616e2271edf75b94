import { describe, expect, it } from 'vitest';
import { NameTaker, fileWant, folderLang, LANG_DELAY_MS, nameFromFs, nameMatches, safeSeg, variant } from './names';

describe('folder and file names', () => {
  it.each([
    ['a/b: c', 'a b c'],
    ['  Bills  ', 'Bills'],
    ['..hidden.', 'hidden'],
    ['con', 'con_'],
    ['LPT1', 'LPT1_'],
    ['nul.backup', 'nul_.backup'],
    ['com0', 'com0_'],
    ['console', 'console'],
    ['tab\there', 'tab here'],
    ['', 'Tallora'],
    ['***', 'Tallora'],
    ['e\u0301te', '\u00e9te'],
  ])('safeSeg(%j) = %j', (name, want) => {
    expect(safeSeg(name)).toBe(want);
  });

  it('cuts long names at 80, back to a space only when it lies after 40', () => {
    const early = 'x'.repeat(35) + ' ' + 'y'.repeat(64);
    expect(safeSeg(early)).toBe(early.slice(0, 80));
    const late = 'x'.repeat(60) + ' ' + 'y'.repeat(39);
    expect(safeSeg(late)).toBe('x'.repeat(60));
  });

  it.each([
    ['Invoice 12', 'Invoice 12.pdf'],
    ['scan.PDF', 'scan.pdf'],
    ['', 'file.pdf'],
    ['con', 'con_.pdf'],
  ])('fileWant(%j) = %j', (title, want) => {
    expect(fileWant(title)).toBe(want);
  });

  it('reads a folder name back with ":" as "/"', () => {
    expect(nameFromFs('x:y')).toBe('x/y');
  });

  it.each([
    ['Bills', 'Bills', false, true],
    ['bills (2)', 'Bills', false, true],
    ['Bills (x)', 'Bills', false, false],
    ['Bills2', 'Bills', false, false],
    ['a (3).pdf', 'a.pdf', true, true],
    ['a (3).txt', 'a.pdf', true, false],
    ['A.PDF', 'a.pdf', true, true],
  ])('nameMatches(%j, %j)', (have, want, isFile, yes) => {
    expect(nameMatches(have, want, isFile)).toBe(yes);
  });

  it('numbers variants before the extension of files', () => {
    expect(variant('Bills', 1)).toBe('Bills');
    expect(variant('Bills', 2)).toBe('Bills (2)');
    expect(variant('a.pdf', 3, true)).toBe('a (3).pdf');
  });

  it('gives two lists of one name in one folder distinct folders, and keeps ".tallora" at the top', () => {
    const t = new NameTaker(() => [], 0);
    expect(t.pick('Work', 'Bills', false)).toBe('Bills');
    expect(t.pick('Work', 'Bills', false)).toBe('Bills (2)');
    expect(t.pick('', '.tallora', false)).toBe('.tallora (2)');
  });

  it('keeps an item’s matching current name and avoids names present in the folder', () => {
    const t = new NameTaker(() => ['Bills', 'bills (2)'], 0);
    expect(t.pick('', 'Bills', false, 'Bills (2)')).toBe('Bills (2)');
    const u = new NameTaker(() => ['Bills', 'bills (2)'], 0);
    expect(u.pick('', 'Bills', false)).toBe('Bills (3)');
  });

  it('takes a new app language for folder names only after an hour', () => {
    const t0 = 1_000_000;
    let r = folderLang(undefined, 'en', t0);
    expect(r.lang).toBe('en');
    r = folderLang(r.rec, 'he', t0 + 10);
    expect(r.lang).toBe('en');
    expect(r.next).toBe(t0 + 10 + LANG_DELAY_MS);
    const later = folderLang(r.rec, 'he', t0 + 10 + LANG_DELAY_MS - 1);
    expect(later.lang).toBe('en');
    expect(folderLang(later.rec, 'he', t0 + 10 + LANG_DELAY_MS).lang).toBe('he');
    // Going back before the hour is up cancels the change.
    expect(folderLang(r.rec, 'en', t0 + 20).rec.pendLang).toBeUndefined();
  });
});
