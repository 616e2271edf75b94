import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { KeyValueStore } from '../store/persist';
import { addCard } from './changes';
import { card } from './fixtures.test-util';
import { InstantFilesHost } from './InstantFilesHost';
import { filesAccount, filesLoaded, getFiles, resetFilesStore, setFiles } from './store';

let data: Map<string, string>;
beforeEach(() => {
  data = new Map();
  const storage: KeyValueStore = { getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v) };
  resetFilesStore(storage);
});
afterEach(() => resetFilesStore());

describe('the Instant Files host', () => {
  it('binds the store to the signed-in account, keeps it while the account is unknown, and unbinds on sign-out', async () => {
    data.set('tallora.files.v1:u1', JSON.stringify({ cards: { a: card('a', 'h') }, blobs: {} }));
    const view = render(<InstantFilesHost uid="u1"><span>inside</span></InstantFilesHost>);
    await act(async () => {});
    expect(view.getByText('inside')).toBeTruthy();
    expect(filesAccount()).toBe('u1');
    expect(filesLoaded()).toBe(true);
    expect(Object.keys(getFiles().cards)).toEqual(['a']);
    view.rerender(<InstantFilesHost uid={undefined} />);
    await act(async () => {});
    expect(filesAccount()).toBe('u1');
    view.rerender(<InstantFilesHost uid={null} />);
    await act(async () => {});
    expect(filesAccount()).toBeNull();
  });

  it('writes a pending change when the page is hidden', async () => {
    render(<InstantFilesHost uid="u1" />);
    await act(async () => {});
    setFiles((s) => addCard(s, card('b', 'h')));
    await act(async () => {
      window.dispatchEvent(new Event('pagehide'));
    });
    expect(Object.keys(JSON.parse(data.get('tallora.files.v1:u1') ?? '{}').cards)).toEqual(['b']);
  });
});
