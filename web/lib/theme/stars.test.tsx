import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { installTextsAndMigrations } from '../migrate/install';
import { RecordStore } from '../store/core';
import { AppStoreProvider } from '../store/store';
import { StarColorPicker } from './StarColorPicker';
import { FavStar, cornerStarGeometry } from './stars';

beforeAll(() => installTextsAndMigrations());
afterEach(cleanup);

function memStore() {
  const m = new Map<string, string>();
  return new RecordStore({ storage: { getItem: (k) => m.get(k) ?? null, setItem: (k, v) => void m.set(k, v) } });
}

describe('favourite star', () => {
  it('the picker sets the chosen colour, which every star then takes', async () => {
    const store = memStore();
    const r = render(
      <AppStoreProvider store={store}>
        <StarColorPicker />
        <FavStar size={20} accessibilityLabel="fav" />
      </AppStoreProvider>,
    );
    await act(async () => {
      await store.start();
    });
    const fill = () => r.getByLabelText('fav').querySelector('path')!.getAttribute('fill');
    expect(fill()).toBe('#2EAD5B');
    fireEvent.click(r.getByLabelText('Star colour'));
    expect(r.getAllByRole('button')).toHaveLength(12);
    fireEvent.click(r.getByLabelText('Cherry'));
    expect(store.getState().settings.favStarColor).toBe('cherry');
    expect(fill()).toBe('#7B1E2B');
    // Choosing closes the drop-down.
    expect(r.queryByLabelText('Cherry')).toBeNull();
  });

  it.each([
    [31, 1, { size: 31, overlap: 12 }],
    [24, 0.8, { size: 19, overlap: 9.5 }],
  ])('corner star at mark size %s x %s', (mark, scale, want) => {
    expect(cornerStarGeometry(mark, scale)).toEqual(want);
  });
});
