// Which ready rows can be taken out by dragging: only inside a pane of the wide
// layout, and never the bookkeeping list type (it asks its mode first).
import { cleanup, render, screen } from '@testing-library/react';
import { createElement, type ReactElement } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { installTextsAndMigrations } from '../../migrate/install';
import { RecordStore } from '../../store/core';
import { initialState } from '../../store/initial';
import { STATE_KEY } from '../../store/persist';
import { AppStoreProvider } from '../../store/store';
import { PaneContext } from '../../wide/menu';
import { syncWide } from '../../wide/state';
import { ReadyGroupsPart, ReadyListsPart } from './ReadyScreen';

async function show(el: ReactElement, wide: boolean, inPane: boolean) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: wide ? 1400 : 600 });
  syncWide(wide);
  const data = new Map([[STATE_KEY, JSON.stringify(initialState())]]);
  const store = new RecordStore({ storage: { getItem: async (k: string) => data.get(k) ?? null, setItem: async () => {} }, readDelays: [] });
  await store.start();
  const body = inPane ? createElement(PaneContext.Provider, { value: { key: 'p1', route: 'settings', params: {} } }, el) : el;
  render(createElement(MemoryRouter, null, createElement(AppStoreProvider, { store }, body)));
}

const draggable = (name: string) => screen.getByRole('listitem', { name }).hasAttribute('data-drag-key');
const parts = () =>
  createElement('div', null,
    createElement(ReadyGroupsPart, { done: () => false, onDone: () => {} }),
    createElement(ReadyListsPart, { done: () => false, onDone: () => {} }));

beforeAll(() => installTextsAndMigrations());
afterEach(() => {
  cleanup();
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: 1024 });
  syncWide(false);
});

describe('ready rows taken out by dragging', () => {
  it.each([
    ['a folder kit in a pane of the wide layout', true, true, 'Home', true],
    ['the empty folder in a pane', true, true, 'Empty folder', true],
    ['a list type in a pane', true, true, 'Shopping', true],
    ['the bookkeeping list type in a pane', true, true, 'Bookkeeper', false],
    ['a folder kit on a page of the wide layout (no pane)', true, false, 'Home', false],
    ['a list type on a narrow window', false, true, 'Shopping', false],
  ])('%s', async (_n, wide, inPane, name, ok) => {
    await show(parts(), wide, inPane);
    expect(draggable(name)).toBe(ok);
  });
});
