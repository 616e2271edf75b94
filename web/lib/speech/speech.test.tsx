import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { RecordStore } from '../store/core';
import { INBOX_ID, initialState } from '../store/initial';
import { STATE_KEY, type KeyValueStore } from '../store/persist';
import { parseCurrent } from '../store/parse';
import { AppStoreProvider } from '../store/store';
import { UndoStack } from '../store/undo';
import { WritingBar } from '../organizer/ui/tasks/WritingBar';
import { dictationLang, errorOutcome, joinDictation, micAvailable, setRecognitionForTests, type RecognitionLike } from './dictation';
import { acceptHeard, freshRun, saveMemo, textToSave } from './memo';
import { barHeight, clockText, levelOf, nextBar, shiftWave, waveIndex } from './waves';
import { DictationButton } from './ui/DictationButton';
import { memoBox } from './ui/VoiceMemoSheet';

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
  async removeItem(k: string) { this.data.delete(k); }
}

/** A stand-in recogniser that the test drives. */
class FakeRec implements RecognitionLike {
  static last: FakeRec | null = null;
  lang = '';
  interimResults = false;
  continuous = true;
  started = false;
  onresult: RecognitionLike['onresult'] = null;
  onerror: RecognitionLike['onerror'] = null;
  onend: RecognitionLike['onend'] = null;
  constructor() { FakeRec.last = this; }
  start() { this.started = true; }
  stop() { this.onend?.(); }
  abort() { this.onerror?.({ error: 'aborted' }); this.onend?.(); }
  hear(...parts: string[]) { this.onresult?.({ results: parts.map((p) => [{ transcript: p }]) }); }
}

let store: RecordStore | null = null;
afterEach(() => {
  cleanup();
  store?.dispose();
  setRecognitionForTests(undefined);
  FakeRec.last = null;
});

async function mount(node: React.ReactNode) {
  const mem = new Mem();
  mem.data.set(STATE_KEY, JSON.stringify(initialState()));
  store = new RecordStore({ storage: mem, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
  render(<AppStoreProvider store={store}>{node}</AppStoreProvider>);
  await act(async () => { await store!.start(); });
  return store;
}

describe('dictation language', () => {
  it.each([
    ['he', ['en-GB', 'he-IL'], 'he-IL'],
    ['en', ['en-GB'], 'en-GB'],
    ['en', ['en_au'], 'en-AU'],
    ['en', ['en', 'fr-FR'], 'en-US'],
    ['zh', [], 'zh-TW'],
    ['ja', ['ja'], 'ja-JP'],
    ['fr', [], 'fr'],
  ])('%s with %j -> %s', (app, device, want) => expect(dictationLang(app, device)).toBe(want));
});

describe('dictated text', () => {
  it.each([
    ['Buy', 'milk', 'Buy milk'],
    ['', ' milk ', 'milk'],
    ['Buy', '  milk ', 'Buy milk'],
    ['Buy', '', 'Buy'],
  ])('%j + %j', (prefix, heard, want) => expect(joinDictation(prefix, heard)).toBe(want));
  it.each([
    ['aborted', 'ignore'], ['no-speech', 'noSpeech'], ['speech-timeout', 'noSpeech'], ['not-allowed', 'denied'], ['network', 'unavailable'],
  ])('error %s -> %s', (code, want) => expect(errorOutcome(code)).toBe(want));
});

describe('dictation button', () => {
  it('is not drawn where the web view has no speech recognition', async () => {
    setRecognitionForTests(null);
    expect(micAvailable()).toBe(false);
    await mount(<DictationButton value="" onText={() => undefined} />);
    expect(screen.queryByRole('button', { name: 'voice.start' })).toBeNull();
  });
  it('where it has one, dictates after the text already in the field and stops by the same button', async () => {
    setRecognitionForTests(FakeRec);
    const seen: string[] = [];
    await mount(<DictationButton value=" Buy " onText={(t) => seen.push(t)} />);
    fireEvent.click(screen.getByRole('button', { name: 'voice.start' }));
    const rec = FakeRec.last!;
    expect(rec.started).toBe(true);
    expect(rec.lang).toMatch(/^en-/);
    expect(rec.interimResults).toBe(true);
    expect(rec.continuous).toBe(false);
    act(() => rec.hear('mil'));
    act(() => rec.hear('milk'));
    expect(seen).toEqual(['Buy mil', 'Buy milk']);
    fireEvent.click(screen.getByRole('button', { name: 'voice.stop' }));
    expect(screen.getByRole('button', { name: 'voice.start' })).toBeTruthy();
  });
  it('the writing bar adds the dictated task, waiting for the final text', async () => {
    setRecognitionForTests(FakeRec);
    const st = await mount(<WritingBar listId={INBOX_ID} />);
    fireEvent.click(screen.getByRole('button', { name: 'voice.start' }));
    act(() => FakeRec.last!.hear('call the bank'));
    fireEvent.click(screen.getByRole('button', { name: 'category.add' }));
    expect(st.getState().tasks.map((t) => t.text)).toContain('call the bank');
    expect((screen.getAllByRole('textbox')[0] as HTMLTextAreaElement).value).toBe('');
  });
  it('the writing bar has no dictation button on a host without recognition', async () => {
    setRecognitionForTests(null);
    await mount(<WritingBar listId={INBOX_ID} />);
    expect(screen.queryByRole('button', { name: 'voice.start' })).toBeNull();
    expect(screen.getByRole('button', { name: 'task.cancel' })).toBeTruthy();
  });
});

describe('voice memo', () => {
  it('saves what was heard once per recording, never after done, never beyond the word limit', () => {
    let run = acceptHeard(freshRun(), 'buy bread');
    expect(textToSave(run)).toBe('buy bread');
    run = { ...run, state: 'done', saved: true };
    expect(textToSave(run)).toBeNull();
    expect(acceptHeard(run, 'more')).toBe(run);
    expect(textToSave(acceptHeard(freshRun(), '   '))).toBeNull();
    const long = Array(301).fill('w').join(' ');
    expect(acceptHeard(freshRun(), long).text).toBe('');
    expect(textToSave({ state: 'paused', text: 'half', saved: false })).toBe('half');
  });
  it('puts the memo into the inbox list', () => {
    const s = saveMemo(initialState(), 'buy bread');
    const added = s.tasks.filter((t) => t.categoryId === INBOX_ID);
    expect(added.map((t) => t.text)).toEqual(['buy bread']);
  });
  it('draws the wave from the volume, from chance while listening, else flat', () => {
    expect(levelOf(-5)).toBe(0);
    expect(levelOf(4)).toBeCloseTo(0.5);
    expect(levelOf(20)).toBe(1);
    expect(nextBar(0.5, 100, true, 0.9)).toBeCloseTo(0.55);
    expect(nextBar(0.5, 700, true, 1)).toBeCloseTo(0.5);
    expect(nextBar(null, Infinity, true, 0)).toBeCloseTo(0.15);
    expect(nextBar(null, Infinity, false, 0.7)).toBe(0.06);
    expect(shiftWave([1, 2, 3], 4)).toEqual([2, 3, 4]);
    expect(barHeight(1, 15)).toBe(110);
    expect(barHeight(1, 0)).toBe(Math.round((1 - 15 / 19) * 110));
    expect(barHeight(0.01, 15)).toBe(6);
  });
  it.each([
    [0, '00:00'], [59.9, '00:59'], [61, '01:01'], [3600, '60:00'],
  ])('timer %s -> %s', (s, want) => expect(clockText(s)).toBe(want));
  it('cycles three wave colours and reads an old flag', () => {
    expect([undefined, 0, 1, 2, 3, true, false].map(waveIndex)).toEqual([0, 0, 1, 2, 0, 1, 0]);
  });
  it.each([
    [1280, 900, 380, 620], [360, 640, 328, 525],
  ])('popup in a %sx%s window is %s wide and at most %s high', (w, h, bw, bh) => expect(memoBox(w, h)).toEqual({ width: bw, maxHeight: bh }));
});
