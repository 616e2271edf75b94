import { describe, expect, it } from 'vitest';
import { NAMESPACES } from './index';
import { translate } from '../lib/i18n';

describe('namespace registry', () => {
  it('collects every file under ns/ by its name', () => {
    expect(Object.keys(NAMESPACES)).toEqual(expect.arrayContaining(['common', 'appName']));
    expect(translate('zh', 'common.save')).toBe('儲存');
    expect(translate('ja', 'appName.name')).toBe('Tallora');
  });
});

describe('renamed reminder words in the real tables', () => {
  it.each([
    ['en', 'x129b.saved', 'Reminder saved'],
    ['en', 'x129b.removed', 'Reminder removed'],
    ['es', 'x129b.saved', 'Recordatorio guardado'],
  ] as const)('%s %s reads right after the renaming', (lang, key, want) => {
    expect(translate(lang, key)).toBe(want);
  });
});
