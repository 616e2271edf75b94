import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  alertKeyDown,
  alertQueue,
  compactHeight,
  crossButton,
  currentAlert,
  finishAlert,
  isCompact,
  resetAlerts,
  showAlert,
  subscribeAlerts,
} from './queue';

afterEach(resetAlerts);

const key = (k: string) => {
  const e = new KeyboardEvent('keydown', { key: k, cancelable: true });
  alertKeyDown(e);
  return e;
};

describe('alert queue', () => {
  it('shows identical plain messages once, but queues ones with handlers each time', () => {
    showAlert('Title', 'Body');
    showAlert('Title', 'Body');
    expect(alertQueue()).toHaveLength(1);
    const a = vi.fn();
    const b = vi.fn();
    showAlert('Title', 'Body', [{ text: 'Go', onPress: a }]);
    showAlert('Title', 'Body', [{ text: 'Go', onPress: b }]);
    showAlert('Title', 'Body', [], { onClosed: () => {} });
    expect(alertQueue()).toHaveLength(4);
    // after the plain one has gone, the same message shows again
    finishAlert(alertQueue()[0].id);
    showAlert('Title', 'Body');
    expect(alertQueue()).toHaveLength(4);
  });

  it('shows one alert at a time, in order, and tells listeners of every change', () => {
    const seen = vi.fn();
    const off = subscribeAlerts(seen);
    const first = vi.fn();
    const second = vi.fn();
    showAlert('One', '', [{ text: 'a', onPress: first }]);
    showAlert('Two', '', [{ text: 'b', onPress: second }]);
    expect(currentAlert()?.title).toBe('One');
    key('Enter');
    expect(first).toHaveBeenCalledTimes(1);
    expect(currentAlert()?.title).toBe('Two');
    key('Enter');
    expect(second).toHaveBeenCalledTimes(1);
    expect(currentAlert()).toBeNull();
    expect(seen).toHaveBeenCalledTimes(4);
    off();
  });

  it('finishes an alert at most once however often it is pressed', () => {
    const press = vi.fn();
    const closed = vi.fn();
    showAlert('Q', 'm', [{ text: 'Yes', onPress: press }], { onClosed: closed });
    const a = currentAlert()!;
    finishAlert(a.id, a.buttons[0]);
    finishAlert(a.id, a.buttons[0]);
    finishAlert(a.id);
    expect(press).toHaveBeenCalledTimes(1);
    expect(closed).not.toHaveBeenCalled();
  });

  it('runs onClosed when the finishing button has no handler of its own', () => {
    const closed = vi.fn();
    showAlert('Note', 'done', [], { onClosed: closed });
    key('Enter');
    expect(closed).toHaveBeenCalledTimes(1);
    const closed2 = vi.fn();
    showAlert('Note', 'again', [{ text: 'OK' }], { onClosed: closed2 });
    finishAlert(currentAlert()!.id, currentAlert()!.buttons[0]);
    expect(closed2).toHaveBeenCalledTimes(1);
  });
});

describe('alert keys', () => {
  const cases: Array<{
    name: string;
    buttons: Array<{ text: string; style?: 'cancel' | 'destructive' }>;
    cancelable?: boolean;
    esc: string | null | 'nothing';
    enter: string | null;
  }> = [
    { name: 'two plain buttons, not cancelable', buttons: [{ text: 'A' }, { text: 'B' }], esc: 'nothing', enter: 'B' },
    { name: 'two plain buttons, cancelable', buttons: [{ text: 'A' }, { text: 'B' }], cancelable: true, esc: null, enter: 'B' },
    { name: 'a cancel button last', buttons: [{ text: 'Del', style: 'destructive' }, { text: 'No', style: 'cancel' }], esc: 'No', enter: 'Del' },
    { name: 'only a cancel button', buttons: [{ text: 'No', style: 'cancel' }], esc: 'No', enter: 'No' },
    { name: 'no buttons', buttons: [], esc: null, enter: null },
  ];
  it.each(cases)('$name', ({ buttons, cancelable, esc, enter }) => {
    for (const [k, want] of [['Escape', esc], ['Enter', enter]] as const) {
      const got: string[] = [];
      const closed = vi.fn();
      showAlert(
        'T',
        'm',
        buttons.map((b) => ({ ...b, onPress: () => got.push(b.text) })),
        { cancelable, onClosed: closed },
      );
      const e = key(k);
      expect(e.defaultPrevented).toBe(true);
      if (want === 'nothing') {
        expect(currentAlert()).not.toBeNull();
        expect(got).toEqual([]);
        expect(closed).not.toHaveBeenCalled();
        resetAlerts();
        continue;
      }
      expect(currentAlert()).toBeNull();
      if (want === null) {
        expect(got).toEqual([]);
        expect(closed).toHaveBeenCalledTimes(1);
      } else expect(got).toEqual([want]);
    }
  });

  it('leaves keys alone while no alert is queued', () => {
    expect(key('Enter').defaultPrevented).toBe(false);
  });
});

describe('alert close cross and size', () => {
  it.each([
    ['x set', { x: true }, [{ text: 'A', style: 'cancel' as const }], null],
    ['a cancel button', {}, [{ text: 'A' }, { text: 'C', style: 'cancel' as const }], 'C'],
    ['cancelable without cancel', { cancelable: true }, [{ text: 'A' }, { text: 'B' }], null],
    ['exactly one button', {}, [{ text: 'Only' }], 'Only'],
    ['two plain buttons', {}, [{ text: 'A' }, { text: 'B' }], null],
  ])('the cross with %s', (_n, opts, buttons, want) => {
    showAlert('T', 'm', buttons, opts);
    expect(crossButton(currentAlert()!)?.text ?? null).toBe(want);
  });

  it.each([
    [undefined, true],
    ['x'.repeat(90), true],
    ['x'.repeat(91), false],
  ])('a message of %s characters is compact: %s', (m, want) => {
    expect(isCompact({ message: m })).toBe(want);
  });

  it('gives the compact popup at least 200 px, else half its width, rounded', () => {
    expect(compactHeight(300)).toBe(200);
    expect(compactHeight(521)).toBe(261);
  });
});
