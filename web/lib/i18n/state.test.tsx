import { afterEach, describe, expect, it } from 'vitest';
import { act, render } from '@testing-library/react';
import { i18n, t, translate, useI18n } from './index';

afterEach(() => {
  i18n.applySettings({ language: 'en' });
});

describe('current language and gender', () => {
  it('binds t to the chosen language and gender', () => {
    i18n.applySettings({ language: 'he', gender: 'f' });
    expect(i18n.language).toBe('he');
    expect(i18n.rtl).toBe(true);
    expect(t('x171e.loadBody', { email: 'a@b' })).toBe(translate('he', 'x171e.loadBody', { email: 'a@b' }, 'f'));
    expect(t('x171e.loadBody', { email: 'a@b' })).not.toBe(translate('he', 'x171e.loadBody', { email: 'a@b' }));
  });

  it('falls back to the device language for a language without tables', () => {
    i18n.setLanguage('fr');
    expect(['he', 'en', 'zh', 'es', 'ar', 'ru', 'ja']).toContain(i18n.language);
  });

  it('re-renders components when the language changes', () => {
    function Title() {
      const { t: tr, rtl } = useI18n();
      return <span dir={rtl ? 'rtl' : 'ltr'}>{tr('trash.title')}</span>;
    }
    const { container } = render(<Title />);
    expect(container.textContent).toBe('Trash');
    act(() => i18n.setLanguage('ar'));
    expect(container.textContent).toBe('سلة المحذوفات');
    expect(container.querySelector('span')!.getAttribute('dir')).toBe('rtl');
  });
});

describe('compiled tables', () => {
  it.each([
    ['ru', 'x99a.tasksN', 21, '21 задача'],
    ['ru', 'x99a.tasksN', 5, 'задач: 5'],
    ['ja', 'trash.daysLeft', 1, '残り1日'],
    ['es', 'trash.daysLeft', 1, 'Queda 1 día'],
  ])('%s %s count %i', (lang, key, count, want) => {
    expect(translate(lang, key, { count })).toBe(want);
  });

  it('finds texts behind aliases', () => {
    expect(translate('en', 'trash.kinds.core')).toBe('Core');
    expect(translate('zh', 'x102b.kindCore')).toBe('核心');
    expect(translate('en', 'listTypes.suppliers.desc')).toContain('supplier');
  });
});

describe('moved keys in the compiled tables', () => {
  it('reads calendar.events from its new place', () => {
    expect(translate('he', 'calendar.events')).toBe('תזכורות');
    expect(translate('en', 'x129b.addReminder')).toBe('Add a reminder');
  });

  it('gives an empty namespace no texts', () => {
    expect(translate('en', 'x100a.anything')).toBe('x100a.anything');
  });
});
