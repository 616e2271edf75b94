import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { initializeApp, memoryStore } from '../cloud/index';
import { K_ORIGIN_OWNER } from './rules';
import { OwnerTapTarget } from './OwnerTapTarget';
import { AccountService } from './service';

afterEach(cleanup);
let n = 0;
function setup(gaps: number[]) {
  // Signed out: the mark stays on the device and nothing is written.
  const local = memoryStore();
  const service = new AccountService({ app: initializeApp({ serverUrl: 'http://127.0.0.1:9' }, `owner-${++n}`), local });
  let at = 0;
  const view = render(<OwnerTapTarget service={service} now={() => at}><span>1.0.0</span></OwnerTapTarget>);
  return {
    view,
    local,
    async press() {
      for (const g of gaps) {
        at += g;
        await act(async () => void fireEvent.click(view.getByTestId('owner-tap')));
      }
    },
  };
}

describe('the owner mark on the version label', () => {
  it('seven quick presses set it and show the dot', async () => {
    const s = setup([0, 200, 200, 200, 200, 200, 200]);
    expect(s.view.queryByTestId('owner-dot')).toBe(null);
    await s.press();
    expect(s.view.getByTestId('owner-dot')).toBeTruthy();
    expect(s.local.getItem(K_ORIGIN_OWNER)).toBe('1');
  });
  it('a pause longer than 1.5 s among the seven does not', async () => {
    const s = setup([0, 200, 200, 1700, 200, 200, 200]);
    await s.press();
    expect(s.view.queryByTestId('owner-dot')).toBe(null);
    expect(s.local.getItem(K_ORIGIN_OWNER)).toBe(null);
  });
});
