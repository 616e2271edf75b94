import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { translate } from '../../i18n';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY } from '../../store/persist';
import { parseStored } from '../../store/parse';
import { setTranslate } from '../../store/t';
import { AppStoreProvider } from '../../store/store';
import type { AppState } from '../../store/types';
import { UndoStack } from '../../store/undo';
import { CardJournalScreen } from './CardJournalScreen';
import { DiaryScreen } from './DiaryScreen';

async function mount(ui: React.ReactElement, extra: Partial<AppState> = {}) {
  const base = initialState();
  const data = new Map([[STATE_KEY, JSON.stringify({ ...base, settings: { ...base.settings, language: 'en' }, ...extra })]]);
  const mem = { async getItem(k: string) { return data.get(k) ?? null; }, async setItem(k: string, v: string) { data.set(k, v); } };
  const store = new RecordStore({ storage: mem, parse: (t) => parseStored(t) as AppState, undo: new UndoStack(), readDelays: [] });
  await store.start();
  setTranslate(translate);
  render(<AppStoreProvider store={store}>{ui}</AppStoreProvider>);
  return store;
}
const type = (label: string, value: string) => act(() => void fireEvent.change(screen.getByLabelText(label), { target: { value } }));
const press = (label: string) => act(() => void fireEvent.click(screen.getAllByLabelText(label)[0]));
const diary = (s: RecordStore) => s.getState().journal.filter((j) => j.folderId === 'my-journal');

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date(2026, 4, 6, 10, 0));
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('the diary', () => {
  it('keeps an entry with only a title, none with neither, and finds it by its title', async () => {
    const store = await mount(<DiaryScreen />);
    press('Add to journal');
    expect(diary(store)).toHaveLength(0);
    type('Entry title', 'milk list');
    press('Add to journal');
    expect(diary(store).map((e) => [e.title, e.text])).toEqual([['milk list', '']]);
    type('Search the journal', 'Milk');
    expect(screen.getAllByRole('article')).toHaveLength(1);
    type('Search the journal', 'bread');
    expect(screen.queryAllByRole('article')).toHaveLength(0);
    expect(screen.getByText('No results')).toBeTruthy();
    store.dispose();
  });

  it('the 1,001st word has no effect and the count shows from 900 words', async () => {
    const store = await mount(<DiaryScreen />);
    const words = (n: number) => Array.from({ length: n }, (_, i) => 'w' + i).join(' ');
    type('What would you like to write in your journal?', words(1000));
    expect(screen.getByText('1000/1000 words')).toBeTruthy();
    type('What would you like to write in your journal?', words(1001));
    expect((screen.getByLabelText('What would you like to write in your journal?') as HTMLTextAreaElement).value.split(' ')).toHaveLength(1000);
    store.dispose();
  });
});

describe('a card journal', () => {
  const withCard = { categories: [...initialState().categories, { id: 'L', name: 'Patients', order: 9 }], folders: [{ id: 'c1', categoryId: 'L', name: 'Dana', order: 0 }] } as unknown as Partial<AppState>;

  it('adds, edits and deletes after asking', async () => {
    const store = await mount(<CardJournalScreen id="c1" />, withCard);
    expect(screen.getByText('Dana')).toBeTruthy();
    type('What would you like to note about the patient?', 'Fever in the morning');
    press('Add to journal');
    const of = () => store.getState().journal.filter((j) => j.folderId === 'c1');
    expect(of().map((e) => e.text)).toEqual(['Fever in the morning']);
    press('Edit');
    type('What would you like to note about the patient?', 'Fever gone');
    press('Update');
    expect(of().map((e) => e.text)).toEqual(['Fever gone']);
    press('Delete');
    expect(screen.getByText('The entry will be deleted from the journal permanently.')).toBeTruthy();
    expect(of()).toHaveLength(1);
    act(() => void fireEvent.click(screen.getAllByLabelText('Delete').at(-1)!));
    expect(of()).toHaveLength(0);
    store.dispose();
  });

  it('says not found for a missing card', async () => {
    const store = await mount(<CardJournalScreen id="nope" />);
    expect(screen.getByText('not found')).toBeTruthy();
    store.dispose();
  });
});
