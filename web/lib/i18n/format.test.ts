// Texts built in code read as each language writes them: counts in the
// language's own plural forms, lists joined by its conjunction, dates in its order.
import { describe, expect, it } from 'vitest';
import { countText, formatDayMonth, englishMonthShort, joinList, joinSeries } from './format';
import { translate } from './state';
import { breakdownText } from '../store/counts';
import { nextText, ruleText, type RepeatRule } from '../reminders/repeat';
import { laterLabel } from '../reminders/answers';

const tOf = (lang: string) => (key: string, params?: Record<string, unknown>) => translate(lang, key, params);

describe('contents line', () => {
  const b = { drawers: 2, fields: 1, lists: 5, tasks: 21, cards: 0 };
  const big = { lists: 3, tasks: 11, cards: 4 };
  it.each([
    ['en', 'Inside: 2 drawers, 1 folder, 5 lists, and 21 tasks', 'Inside: 3 lists, 11 tasks, and 4 cards'],
    ['he', 'בפנים: שתי מגירות, תיקייה אחת, 5 רשימות ו־21 משימות', 'בפנים: 3 רשימות, 11 משימות ו־4 כרטיסים'],
    ['ar', 'في الداخل: درجان ومجلد واحد و5 قوائم و21 مهمة', 'في الداخل: 3 قوائم و11 مهمة و4 بطاقات'],
    ['es', 'Dentro: 2 cajones, 1 carpeta, 5 listas y 21 tareas', 'Dentro: 3 listas, 11 tareas y 4 tarjetas'],
    ['ja', '中身：引き出し2個、フォルダー1個、リスト5個、タスク21件', '中身：リスト3個、タスク11件、カード4枚'],
    ['ru', 'Внутри: 2 ящика, 1 папка, 5 списков и 21 задача', 'Внутри: 3 списка, 11 задач и 4 карточки'],
    ['zh', '內含：2 個抽屜、1 個資料夾、5 份清單和21 項任務', '內含：3 份清單、11 項任務和4 張卡片'],
  ])('%s', (lang, want, wantBig) => {
    expect(breakdownText(tOf(lang), b, lang)).toBe(want);
    expect(breakdownText(tOf(lang), big, lang)).toBe(wantBig);
  });

  it('a single part takes no joiner; Arabic two and many forms', () => {
    expect(breakdownText(tOf('ar'), { tasks: 2, cards: 0 }, 'ar')).toBe('في الداخل: مهمتان');
    expect(breakdownText(tOf('ar'), { tasks: 0, cards: 0 }, 'ar')).toBe('في الداخل: عدد المهام: 0');
    expect(breakdownText(tOf('ru'), { tasks: 102, cards: 0 }, 'ru')).toBe('Внутри: 102 задачи');
  });
});

describe('repeat rule texts', () => {
  const rules: Record<string, RepeatRule> = {
    twoMonths: { kind: 'month', every: 2, date: 15, times: ['08:00', '14:00'] },
    fiveYears: { kind: 'year', every: 5, date: 15, month: 3, times: ['09:00'] },
    days21: { kind: 'day', every: 21, times: ['09:00'] },
    twoWeeks: { kind: 'week', every: 2, days: [1, 4], times: ['09:00'] },
  };
  it.each([
    ['en', 'Every 2 months on day 15 at 08:00, 14:00', 'Every 5 years · March 15 at 09:00', 'Every 21 days at 09:00', 'Every 2 weeks · Mon, Thu at 09:00'],
    ['he', 'כל חודשיים ביום 15 בשעה 08:00, 14:00', 'כל 5 שנים · 15 במרץ בשעה 09:00', 'כל 21 ימים בשעה 09:00', 'כל שבועיים · יום ב׳, יום ה׳ בשעה 09:00'],
    ['ar', 'كل شهرين في اليوم 15 الساعة 08:00، 14:00', 'كل 5 سنوات · 15 مارس الساعة 09:00', 'كل 21 يومًا الساعة 09:00', 'كل أسبوعين · الاثنين، الخميس الساعة 09:00'],
    ['es', 'Cada 2 meses el día 15 a las 08:00, 14:00', 'Cada 5 años · 15 de marzo a las 09:00', 'Cada 21 días a las 09:00', 'Cada 2 semanas · lun, jue a las 09:00'],
    ['ja', '2か月ごと 15日 08:00、14:00に', '5年ごと · 3月15日 09:00に', '21日ごと 09:00に', '2週間ごと · 月、木 09:00に'],
    ['ru', 'Каждые 2 месяца 15-го числа в 08:00, 14:00', 'Каждые 5 лет · 15 марта в 09:00', 'Каждый 21 день в 09:00', 'Каждые 2 недели · пн, чт в 09:00'],
    ['zh', '每 2 個月的 15 日 08:00、14:00', '每 5 年 · 3月15日 09:00', '每 21 天 09:00', '每 2 週 · 週一、週四 09:00'],
  ])('%s', (lang, twoMonths, fiveYears, days21, twoWeeks) => {
    const t = tOf(lang);
    expect(ruleText(rules.twoMonths, t, lang)).toBe(twoMonths);
    expect(ruleText(rules.fiveYears, t, lang)).toBe(fiveYears);
    expect(ruleText(rules.days21, t, lang)).toBe(days21);
    expect(ruleText(rules.twoWeeks, t, lang)).toBe(twoWeeks);
  });

  it.each([
    ['ru', 2, 'Каждые 2 года'],
    ['ru', 5, 'Каждые 5 лет'],
    ['ru', 21, 'Каждый 21 год'],
    ['ar', 2, 'كل سنتين'],
    ['ar', 3, 'كل 3 سنوات'],
    ['ar', 11, 'كل 11 سنةً'],
    ['ar', 100, 'كل 100 سنة'],
    ['he', 2, 'כל שנתיים'],
    ['he', 3, 'כל 3 שנים'],
  ])('%s every %i years', (lang, n, want) => {
    expect(countText(tOf(lang), lang, 'repeat.everyNYears', n, { n })).toBe(want);
  });

  it('the next moment shows day and month in the order of the language', () => {
    const now = new Date(2026, 2, 1, 8, 0);
    expect(nextText('2026-03-15T09:00', tOf('en'), 'en', now)).toBe('Sun 3/15 09:00');
    expect(nextText('2026-03-15T09:00', tOf('ru'), 'ru', now)).toBe('вс 15.03 09:00');
  });
});

describe('remind-later label', () => {
  it.each([
    ['ar', 10, '10 دقائق'],
    ['ar', 15, '15 دقيقة'],
    ['ar', 120, 'ساعتان'],
    ['ar', 300, '5 ساعات'],
    ['ar', 720, '12 ساعة'],
    ['he', 120, 'שעתיים'],
    ['ru', 15, '15 мин.'],
    ['en', 60, '1 hour'],
  ])('%s %i minutes', (lang, minutes, want) => {
    expect(laterLabel(minutes, tOf(lang), lang)).toBe(want);
  });
});

describe('format helpers', () => {
  it.each([
    ['en', '3/15', 'March 15'],
    ['he', '15.3', '15 במרץ'],
    ['ar', '15/3', '15 مارس'],
    ['ja', '3/15', '3月15日'],
    ['zh', '3/15', '3月15日'],
    ['ru', '15.03', '15 марта'],
  ])('%s day and month', (lang, numeric, long) => {
    expect(formatDayMonth(lang, 15, 3)).toBe(numeric);
    expect(formatDayMonth(lang, 15, 3, 'long')).toBe(long);
  });

  it('29 February exists', () => {
    expect(formatDayMonth('en', 29, 2, 'long')).toBe('February 29');
  });

  it.each([
    ['he', ['א', 'ב', '3 ג'], 'א, ב ו־3 ג'],
    ['he', ['א', 'בית'], 'א ובית'],
    ['ar', ['أ', 'ب'], 'أ وب'],
    ['ja', ['a', 'b', 'c'], 'a、b、c'],
  ])('%s list of %o', (lang, parts, want) => {
    expect(joinList(lang, parts)).toBe(want);
  });

  it.each([
    ['en', 'a, b'],
    ['ar', 'a، b'],
    ['zh', 'a、b'],
  ])('%s series', (lang, want) => {
    expect(joinSeries(lang, ['a', 'b'])).toBe(want);
  });

  it('a count without an extra form in the table goes through the lookup', () => {
    const seen: unknown[] = [];
    const t = (key: string, p?: Record<string, unknown>) => (seen.push([key, p]), 'looked up');
    expect(countText(t, 'ru', 'x99a.tasksN', 1)).toBe('looked up');
    expect(countText(t, 'en', 'x99a.tasksN', 5)).toBe('looked up');
    expect(seen).toEqual([
      ['x99a.tasksN', { count: 1 }],
      ['x99a.tasksN', { count: 5 }],
    ]);
  });
});

describe('short month names', () => {
  it('are the English three-letter abbreviations, January to December', () => {
    expect(Array.from({ length: 12 }, (_, m) => englishMonthShort(new Date(2026, m, 8, 12))).join(' ')).toBe('Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec');
  });
});
