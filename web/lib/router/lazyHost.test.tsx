import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { currentAlert, finishAlert } from '../alerts/queue';
import { installTextsAndMigrations } from '../migrate/install';
import { lazyHost } from './lazyHost';
import type { HostProps } from './hosts';

beforeAll(() => installTextsAndMigrations());

afterEach(() => {
  cleanup();
  for (let a = currentAlert(); a; a = currentAlert()) finishAlert(a.id);
});

const Host = ({ forApp }: HostProps) => <p>host {forApp ? 'for app' : 'plain'}</p>;

describe('a host loaded on mount', () => {
  it('loads once, draws the host with its props, and mounts again without a second load', async () => {
    const load = vi.fn(async () => Host);
    const Lazy = lazyHost(load);
    const r = render(<Lazy forApp />);
    expect(load).toHaveBeenCalledTimes(1);
    expect(await r.findByText('host for app')).toBeTruthy();
    r.unmount();
    const again = render(<Lazy />);
    // Drawn at once: the loaded host is kept.
    expect(again.getByText('host plain')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('announces a failed load with a way to try again, which loads it again', async () => {
    const load = vi
      .fn<() => Promise<typeof Host>>()
      .mockRejectedValueOnce(new Error('script assets/x.js did not load'))
      .mockResolvedValueOnce(Host);
    const Lazy = lazyHost(load);
    const r = render(<Lazy />);
    await vi.waitFor(() => expect(currentAlert()).not.toBeNull());
    const a = currentAlert()!;
    expect(a.title).toBe('Part of the program could not be loaded');
    expect(a.message).toContain('assets/x.js');
    expect(r.queryByText(/host/)).toBeNull();
    const retry = a.buttons.find((b) => b.text === 'Try again')!;
    expect(retry).toBeTruthy();
    act(() => finishAlert(a.id, retry));
    expect(await r.findByText('host plain')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(2);
  });
});
