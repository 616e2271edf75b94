import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { installTextsAndMigrations } from '../../../migrate/install';
import { RecordStore } from '../../../store/core';
import { initialState } from '../../../store/initial';
import { STATE_KEY, type KeyValueStore } from '../../../store/persist';
import { parseCurrent } from '../../../store/parse';
import { AppStoreProvider } from '../../../store/store';
import { UndoStack } from '../../../store/undo';
import { DictationButton, dictationLang, joinDictation } from './DictationButton';

beforeAll(() => installTextsAndMigrations());

class Mem implements KeyValueStore {
  data = new Map<string, string>();
  async getItem(k: string) { return this.data.get(k) ?? null; }
  async setItem(k: string, v: string) { this.data.set(k, v); }
  async removeItem(k: string) { this.data.delete(k); }
}

// A recognition that hears what the test says.
class FakeRecognition {
  static last: FakeRecognition | null = null;
  lang = '';
  interimResults = false;
  continuous = true;
  maxAlternatives = 0;
  onresult: ((e: { results: { transcript: string }[][] }) => void) | null = null;
  onerror: ((e: { error: string }) => void) | null = null;
  onend: (() => void) | null = null;
  constructor() { FakeRecognition.last = this; }
  start() {}
  stop() { this.onend?.(); }
  abort() { this.onerror?.({ error: 'aborted' }); this.onend?.(); }
  hear(text: string) { this.onresult?.({ results: [[{ transcript: text }]] }); }
}

let store: RecordStore | null = null;
afterEach(() => {
  cleanup();
  store?.dispose();
  delete (window as unknown as { webkitSpeechRecognition?: unknown }).webkitSpeechRecognition;
});

function Field({ initial }: { initial: string }) {
  const [v, setV] = useState(initial);
  return (
    <>
      <span data-testid="value">{v}</span>
      <DictationButton value={v} onText={setV} />
    </>
  );
}

async function mount(initial: string) {
  const mem = new Mem();
  mem.data.set(STATE_KEY, JSON.stringify(initialState()));
  store = new RecordStore({ storage: mem, parse: parseCurrent, undo: new UndoStack(), readDelays: [] });
  await act(async () => { await store!.start(); });
  render(<AppStoreProvider store={store}><Field initial={initial} /></AppStoreProvider>);
}

describe('dictation', () => {
  it('draws no button where the web view has no speech recognition', async () => {
    await mount('');
    expect(screen.queryByLabelText('Dictate')).toBeNull();
  });

  it('what is heard follows the text already in the field, and the button stops it', async () => {
    (window as unknown as { webkitSpeechRecognition: unknown }).webkitSpeechRecognition = FakeRecognition;
    await mount('Buy ');
    fireEvent.click(screen.getByLabelText('Dictate'));
    expect(FakeRecognition.last!.lang).toBe('en-US');
    act(() => FakeRecognition.last!.hear(' milk'));
    expect(screen.getByTestId('value').textContent).toBe('Buy milk');
    fireEvent.click(screen.getByLabelText('Stop dictating'));
    expect(screen.getByLabelText('Dictate')).toBeTruthy();
  });

  it.each([
    ['a prefix and a transcript', 'Buy', ' milk ', 'Buy milk'],
    ['no prefix', '', ' milk', 'milk'],
  ])('joins %s', (_n, prefix, heard, want) => expect(joinDictation(prefix, heard)).toBe(want));

  it.each([
    ['the device locale of the app language', 'en', ['en-GB', 'he-IL'], 'en-GB'],
    ['the default when the device has none', 'he', ['en-US'], 'he-IL'],
    ['the bare language when there is no default', 'fr', [], 'fr'],
  ])('speaks %s', (_n, lang, device, want) => expect(dictationLang(lang, device)).toBe(want));
});
