import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dropTargetProps, startDrag, type DropPlace, type ReadyDrop } from './drag';

function target(onDrop: (copy: boolean | undefined) => void): HTMLElement {
  const el = document.createElement('div');
  el.setAttribute('data-drop-key', 'list:one');
  document.body.appendChild(el);
  dropTargetProps('list:one', ['doc'], (_p, info) => onDrop(info.copy));
  return el;
}

const pointer = (type: string, x: number, y: number, altKey = false) => window.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, altKey, bubbles: true }));

afterEach(() => {
  document.body.innerHTML = '';
  vi.restoreAllMocks();
});

describe('dragging a document card within the window', () => {
  it.each([
    ['a plain release moves', false, false],
    ['a release with Alt copies', true, true],
  ])('%s', (_, alt, copy) => {
    const drops: (boolean | undefined)[] = [];
    const el = target((c) => drops.push(c));
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(el);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 100);
    pointer('pointermove', 140, 140, alt);
    expect(document.body.textContent).toContain((alt ? '+ ' : '') + 'Invoice');
    pointer('pointerup', 150, 150, alt);
    expect(drops).toEqual([copy]);
  });

  it('swallows only the click of the release itself: a click right after it reaches the page', async () => {
    const el = target(() => {});
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(el);
    const pressed: string[] = [];
    const button = document.createElement('button');
    button.onclick = () => pressed.push('button');
    document.body.appendChild(button);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 100);
    pointer('pointermove', 140, 140);
    pointer('pointerup', 150, 150);
    button.click();
    expect(pressed).toEqual([]);
    // Well within what a slow timer used to leave swallowing, the next task's click is the user's.
    await new Promise((r) => setTimeout(r, 0));
    button.click();
    expect(pressed).toEqual(['button']);
  });

  it('ends at the window edge, where the drag out takes over: no drop and no label left behind', () => {
    const drops: unknown[] = [];
    const el = target((c) => drops.push(c));
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(el);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 100);
    pointer('pointermove', 140, 140);
    expect(document.body.textContent).toContain('Invoice');
    pointer('pointermove', 0, 140);
    pointer('pointerup', 150, 150);
    expect(drops).toEqual([]);
    expect(document.body.textContent).not.toContain('Invoice');
  });
});

describe('dragging a ready-made item onto the menu tree', () => {
  // Wired the way a row of the tree is: it takes a ready item only where the item says so, and the item's own drop runs with the row's place.
  function readyTarget(key: string, place: DropPlace): HTMLElement {
    const el = document.createElement('div');
    el.setAttribute('data-drop-key', key);
    document.body.appendChild(el);
    dropTargetProps(key, ['list', 'ready'], (p) => p.ready?.drop(place), (p) => p.kind !== 'ready' || !!p.ready?.takes(place));
    return el;
  }

  function item(takes: boolean) {
    const log: string[] = [];
    const ready: ReadyDrop = {
      takes: () => takes,
      drop: (place) => log.push('drop ' + JSON.stringify(place)),
      miss: (x, y) => log.push('miss ' + x + ',' + y),
    };
    return { log, p: { kind: 'ready' as const, id: 'kit:home', label: 'Home', ready } };
  }

  it.each([
    ['a place that takes the item marks itself and gets the drop', true, true, ['drop {"drawer":"d1"}']],
    ['a place that refuses shows no mark, and the release counts as outside any place', false, false, ['miss 150,150']],
  ])('%s', (_, takes, marked, log) => {
    const el = readyTarget('tree:k:d1', { drawer: 'd1' });
    const { p, log: got } = item(takes);
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(el);
    startDrag(p, 100, 100);
    pointer('pointermove', 140, 140);
    expect(el.style.outline !== '').toBe(marked);
    pointer('pointerup', 150, 150);
    expect(got).toEqual(log);
    expect(el.style.outline).toBe('');
  });

  it('Escape cancels a ready drag without a drop or a miss', () => {
    const el = readyTarget('tree:k:d1', { drawer: 'd1' });
    const { p, log } = item(true);
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(el);
    startDrag(p, 100, 100);
    pointer('pointermove', 140, 140);
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    pointer('pointerup', 150, 150);
    expect(log).toEqual([]);
    expect(document.body.textContent).not.toContain('Home');
  });
});

describe('the ticker of a live drag', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(1_700_000_000_000);
  });
  afterEach(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    vi.useRealTimers();
  });

  function closedRow(expanded: string) {
    const row = document.createElement('div');
    const label = document.createElement('span');
    label.textContent = 'Receipts';
    const toggle = document.createElement('button');
    toggle.setAttribute('aria-expanded', expanded);
    // Counted at the call: a drop just before leaves the window swallowing clicks for a moment.
    const clicks: number[] = [];
    toggle.click = () => void clicks.push(Date.now());
    row.append(label, toggle);
    document.body.appendChild(row);
    return { label, clicks };
  }

  it.each([
    ['a closed row is opened once the hover lasts', 'false', 730, 1],
    ['a closed row is left alone before the delay', 'false', 650, 0],
    ['an open row is never clicked', 'true', 2000, 0],
  ])('%s', (_, expanded, ms, opened) => {
    const { label, clicks } = closedRow(expanded);
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(label);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 100);
    pointer('pointermove', 140, 140);
    vi.advanceTimersByTime(ms);
    expect(clicks.length).toBe(opened);
  });

  it('starts the delay again when the pointer left the row in between', () => {
    const { label, clicks } = closedRow('false');
    const other = document.createElement('p');
    document.body.appendChild(other);
    const under = vi.spyOn(document, 'elementFromPoint').mockReturnValue(label);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 100);
    pointer('pointermove', 140, 140);
    vi.advanceTimersByTime(500);
    under.mockReturnValue(other);
    pointer('pointermove', 140, 300);
    vi.advanceTimersByTime(100);
    under.mockReturnValue(label);
    pointer('pointermove', 140, 140);
    vi.advanceTimersByTime(500);
    expect(clicks).toEqual([]);
    vi.advanceTimersByTime(300);
    expect(clicks.length).toBe(1);
  });

  function scroller(): HTMLElement {
    const sc = document.createElement('div');
    sc.style.overflowY = 'auto';
    Object.defineProperty(sc, 'scrollHeight', { value: 2000 });
    Object.defineProperty(sc, 'clientHeight', { value: 400 });
    sc.getBoundingClientRect = () => ({ top: 100, bottom: 500, left: 0, right: 300, width: 300, height: 400, x: 0, y: 100, toJSON: () => '' });
    sc.scrollTop = 600;
    const inner = document.createElement('span');
    sc.appendChild(inner);
    document.body.appendChild(sc);
    return sc;
  }

  it.each([
    ['near the top it scrolls up', 130, 600 - 5 * 12],
    ['near the bottom it scrolls down', 470, 600 + 5 * 12],
    ['in the middle it stays', 300, 600],
    ['just outside the edge band it stays', 145, 600],
  ])('%s, 12 px a tick', (_, y, after) => {
    const sc = scroller();
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(sc.firstChild as HTMLElement);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 300);
    pointer('pointermove', 140, y);
    vi.advanceTimersByTime(5 * 24);
    expect(sc.scrollTop).toBe(after);
  });

  it('scrolls the area around a clipped text under the pointer, not the text', () => {
    const sc = scroller();
    const clamp = document.createElement('div');
    clamp.style.overflowY = 'hidden';
    Object.defineProperty(clamp, 'scrollHeight', { value: 60 });
    Object.defineProperty(clamp, 'clientHeight', { value: 40 });
    sc.appendChild(clamp);
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(clamp);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 300);
    pointer('pointermove', 140, 470);
    vi.advanceTimersByTime(2 * 24);
    expect(clamp.scrollTop).toBe(0);
    expect(sc.scrollTop).toBe(600 + 2 * 12);
  });

  it('Escape cancels: nothing dropped, no label left, the ticker stops', () => {
    const drops: unknown[] = [];
    const el = target((c) => drops.push(c));
    const { clicks } = closedRow('false');
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(el);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 100);
    pointer('pointermove', 140, 140);
    expect(document.body.textContent).toContain('Invoice');
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(document.body.textContent).not.toContain('Invoice');
    expect(el.style.outline).toBe('');
    pointer('pointerup', 150, 150);
    vi.advanceTimersByTime(2000);
    expect(drops).toEqual([]);
    expect(clicks).toEqual([]);
  });
});
