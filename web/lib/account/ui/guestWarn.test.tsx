import { afterEach, describe, expect, it, vi } from 'vitest';
import { alertQueue, resetAlerts } from '../../alerts/queue';
import { guestWarn } from './guestWarn';

const t = (k: string) => k;
afterEach(() => resetAlerts());

describe('the guest warning', () => {
  it('asks a guest first, with cancel, continue and sign up', () => {
    const go = vi.fn();
    guestWarn(t, 'signOut', go, { isAnonymous: true });
    expect(go).not.toHaveBeenCalled();
    const [a] = alertQueue();
    expect([a.title, a.message]).toEqual(['x98.guestWarnTitle', 'x98.guestWarn_signOut']);
    expect(a.buttons.map((b) => b.text)).toEqual(['menu.cancel', 'x98.guestWarnContinue', 'x98.signUpEmail']);
    a.buttons[1].onPress!();
    expect(go).toHaveBeenCalledOnce();
  });

  it.each([[{ isAnonymous: false }], [null]])('lets an account with an address go ahead at once (%o)', (account) => {
    const go = vi.fn();
    guestWarn(t, 'delete', go, account);
    expect(go).toHaveBeenCalledOnce();
    expect(alertQueue()).toEqual([]);
  });
});
