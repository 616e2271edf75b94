// The lock screen keeps the keys: a field behind it that focuses itself (a first-start
// question opening late, say) hands the focus straight back to the code field.
import { act, cleanup, render, screen } from '@testing-library/react';
import { createElement } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { checkLock, K_SEEN, resetLockMemory, setLockCode, setLockStorage, type LockKv } from '../lock';
import { LockScreen } from './LockScreen';

function memKv(): LockKv & { data: Map<string, string> } {
  const data = new Map<string, string>();
  return { data, getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v), removeItem: (k) => void data.delete(k) };
}

let kv: ReturnType<typeof memKv>;
beforeEach(async () => {
  kv = memKv();
  setLockStorage(kv);
  await setLockCode('2468');
  kv.data.delete(K_SEEN);
  resetLockMemory();
  checkLock();
});
afterEach(() => {
  cleanup();
  setLockStorage(null);
  document.body.innerHTML = '';
});

describe('the lock screen and the focus', () => {
  it('takes the focus back from a field behind it', async () => {
    const behind = document.createElement('input');
    behind.setAttribute('aria-label', 'behind');
    document.body.appendChild(behind);
    render(createElement(LockScreen, { user: { uid: 'u' } }));
    const code = await screen.findByLabelText('code');
    act(() => behind.focus());
    expect(document.activeElement).toBe(code);
  });

  it('lets the focus move within itself', async () => {
    render(createElement(LockScreen, { user: { uid: 'u' } }));
    const code = await screen.findByLabelText('code');
    const open = screen.getAllByRole('button').find((b) => b !== code)!;
    act(() => open.focus());
    expect(document.activeElement).toBe(open);
  });
});
