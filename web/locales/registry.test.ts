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
