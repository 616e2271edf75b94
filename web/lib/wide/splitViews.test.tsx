import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { installTextsAndMigrations } from '../migrate/install';
import { RecordStore } from '../store/core';
import { AppStoreProvider } from '../store/store';
import { resetAlerts, alertQueue } from '../alerts/queue';
import {
  SPLIT_VIEW_KEY, clampCards, cycleSplitView, deviceKindOf, getSplitCards, getWorkMode, loadSplitViews, nextView, registerSplitViews,
  resetSplitForTests, setSplitNarrow, setSplitView, setWorkMode, splitViewOf,
} from './splitViews';
import { SplitCard, SplitView, cardsWidth, dragPercent, percentRange, splitTooNarrow, useSplitCards } from './SplitView';
import { useSplitCard } from './split';
import { resetWideForTests } from './state';

beforeAll(() => installTextsAndMigrations());

function memory(init: Record<string, string> = {}) {
  const m = new Map(Object.entries(init));
  return { getItem: (k: string) => m.get(k) ?? null, setItem: (k: string, v: string) => void m.set(k, v), m };
}

beforeEach(() => {
  resetSplitForTests(memory());
  resetWideForTests();
  resetAlerts();
});
afterEach(cleanup);

describe('split geometry', () => {
  it('is too narrow below the floor plus 300 px of content', () => {
    expect(splitTooNarrow(650, 200)).toBe(false);
    expect(splitTooNarrow(480, 200)).toBe(true);
    expect(splitTooNarrow(0, 200)).toBe(false);
  });
  it.each([
    // width, floor, percent, cards column
    [1000, 200, 40, 400],
    [1000, 200, 80, 700],
    [600, 250, 10, 250],
  ])('cards column of a %i px split', (w, floor, p, want) => {
    expect(cardsWidth(w, floor, p)).toBe(want);
  });
  it('keeps the percentage to 20..80, then to the room the split has', () => {
    expect(clampCards(95)).toBe(80);
    expect(clampCards(12.34)).toBe(20);
    expect(percentRange(1000, 200)).toEqual([20, 70]);
    expect(dragPercent(40, 600, 1000, 200, false)).toBe(70);
    expect(dragPercent(40, 100, 1000, 200, true)).toBe(30);
    expect(percentRange(300, 200)).toEqual([20, 80]);
  });
});

describe('views', () => {
  it.each([
    ['none', ['two', 'none'], false, 'two'],
    ['two', ['two', 'one', 'none'], false, 'one'],
    ['one', ['two', 'one', 'none'], true, 'none'],
    ['none', ['two', 'one', 'none'], true, 'one'],
  ] as const)('after %s with %j (too narrow %s) comes %s', (cur, allow, narrow, want) => {
    expect(nextView(cur, allow, narrow)).toBe(want);
  });

  it('cycling a screen where nothing else is allowed explains so', () => {
    registerSplitViews('reminders', ['two']);
    setSplitNarrow('reminders', true);
    cycleSplitView('reminders', (k) => k);
    expect(alertQueue().at(-1)?.title).toBe('x148d.switchView');
    expect(splitViewOf('reminders')).toBe('two');
  });

  it('reads the legacy single-column marks once and writes the new map', () => {
    const s = memory({ 'tallora.splitOne': JSON.stringify({ shared: true, events: false }), 'tallora.splitCards': '95' });
    resetSplitForTests(s);
    loadSplitViews();
    expect(splitViewOf('shared')).toBe('one');
    expect(splitViewOf('events')).toBe('two');
    expect(splitViewOf('recent')).toBe('none');
    expect(JSON.parse(s.m.get(SPLIT_VIEW_KEY)!)).toEqual({ shared: 'one' });
    expect(getSplitCards()).toBe(80);
  });

  it('work modes set the screens of the table', () => {
    setWorkMode('menu');
    expect(['shared', 'recent', 'events', 'reminders', 'rules'].map(splitViewOf)).toEqual(['one', 'one', 'one', 'two', 'two']);
    setWorkMode('two');
    expect(splitViewOf('recent')).toBe('two');
    setSplitView('shared', 'none');
    setWorkMode('default');
    expect(splitViewOf('shared')).toBe('two');
    expect(getWorkMode()).toBe('default');
  });

  it('the device kind is a computer on this host', () => {
    expect(deviceKindOf(400, 800)).toBe('computer');
    expect(deviceKindOf(400, 800, false)).toBe('phone');
    expect(deviceKindOf(800, 1200, false)).toBe('tablet');
  });
});

function Card({ id, ctl }: { id: string; ctl: ReturnType<typeof useSplitCards> }) {
  return <SplitCard id={id} ctl={ctl}><CardFace id={id} /></SplitCard>;
}
function CardFace({ id }: { id: string }) {
  const c = useSplitCard();
  return <button aria-label={id} aria-pressed={!!c?.marked} onClick={c?.press}>{id}</button>;
}
function Screen({ screen }: { screen: string }) {
  const ctl = useSplitCards();
  return (
    <SplitView screen={screen} ctl={ctl}
      cards={<><Card id="c:1" ctl={ctl} /><Card id="g:2" ctl={ctl} /></>}
      content={ctl.selected ? <p>content of {ctl.selected}</p> : null} />
  );
}

async function mount(node: React.ReactNode) {
  const m = new Map<string, string>();
  const store = new RecordStore({ storage: { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) } });
  const r = render(<AppStoreProvider store={store}>{node}</AppStoreProvider>);
  await act(async () => { await store.start(); });
  return r;
}

describe('split view', () => {
  it('two columns: a card shows its content beside the cards, the same card again clears it', async () => {
    const r = await mount(<Screen screen="shared" />);
    expect(r.getByText('Choose a card to see it here.')).toBeTruthy();
    fireEvent.click(r.getByLabelText('c:1'));
    expect(r.getByText('content of c:1')).toBeTruthy();
    expect(r.getByLabelText('c:1').getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(r.getByLabelText('c:1'));
    expect(r.queryByText('content of c:1')).toBeNull();
  });

  it('one column: the content replaces the cards under a back row', async () => {
    setSplitView('shared', 'one');
    const r = await mount(<Screen screen="shared" />);
    fireEvent.click(r.getByLabelText('c:1'));
    expect(r.queryByLabelText('c:1')).toBeNull();
    fireEvent.click(r.getByLabelText('Back'));
    expect(r.getByLabelText('c:1')).toBeTruthy();
  });

  it('cards only: folders are not chosen there', async () => {
    setSplitView('shared', 'none');
    const r = await mount(<Screen screen="shared" />);
    fireEvent.click(r.getByLabelText('g:2'));
    expect(r.queryByText(/content of/)).toBeNull();
    expect(r.getByLabelText('g:2').getAttribute('aria-pressed')).toBe('false');
  });
});
