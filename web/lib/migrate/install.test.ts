import { afterEach, describe, expect, it } from 'vitest';
import { parseStored, parseCurrent, setStateParser } from '../store/parse';
import { setTranslate, translate as storeTranslate } from '../store/t';
import { installTextsAndMigrations } from './install';

afterEach(() => {
  setStateParser(parseCurrent);
  setTranslate(null);
});

describe('installing into the store', () => {
  it('lets the store read old documents and show texts in every language', () => {
    installTextsAndMigrations();
    const s = parseStored(JSON.stringify({ version: 3, categories: [{ id: 'inbox', isInbox: true, icon: 'x', order: 0, onHome: false }] }));
    expect(s.version).toBe(14);
    expect(s.categories[0].onHome).toBe(true);
    expect(storeTranslate('he', 'defaultCategories.inbox')).toBe('מיידי');
    expect(storeTranslate('ar', 'x98.gotIt')).toBe('فهمت');
  });
});
