import * as RN from 'react-native';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { checkFlashHost, hostFor } from '../router/hosts';
import { plugins, resetStorePlugins } from '../store/plugins';
import { installAlerts } from './install';
import { alertQueue, currentAlert, finishAlert, resetAlerts } from './queue';

afterEach(() => {
  resetStorePlugins();
  resetAlerts();
});

describe('installing the alert service', () => {
  it('answers the store plug-in and the platform alert through the queue, and fills the slots', () => {
    installAlerts();
    const go = vi.fn();
    plugins.showAlert({ title: 'Shared', body: 'Leave?', buttons: [{ key: 'go', text: 'Go', onPress: go }], closable: true });
    const a = currentAlert()!;
    expect(a).toMatchObject({ title: 'Shared', message: 'Leave?', x: true });
    finishAlert(a.id, a.buttons[0]);
    expect(go).toHaveBeenCalledTimes(1);

    const rnAlert = (RN as unknown as { Alert?: { alert: (t: string, m: string) => void } }).Alert;
    expect(rnAlert).toBeDefined();
    {
      rnAlert!.alert('Hi', 'there');
      expect(alertQueue()[0]).toMatchObject({ title: 'Hi', message: 'there' });
    }
    for (const slot of ['alertLayer', 'noticeToast', 'flashPopups', 'itemMenu']) expect(hostFor(slot)).not.toBeNull();
    expect(checkFlashHost()).not.toBeNull();
  });
});
