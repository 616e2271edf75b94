// Installs the alert service in place of the platform alert and fills the
// layout's alert, notice, flash and item-menu slots.
import * as RN from 'react-native';
import { registerCheckFlash, registerHost } from '../router/hosts';
import { installStorePlugins, type AlertRequest } from '../store/plugins';
import { AlertHost } from './AlertLayer';
import { CheckFlashSlot } from './CheckFlash';
import { FlashPopHost } from './FlashPopHost';
import { ItemInfoHost } from './ItemInfoHost';
import { NoticeToast } from './NoticeToast';
import { showAlert, type AlertButtonSpec, type AlertOptions } from './queue';

/** The store's alert plug-in in the service's terms. */
export function storeAlert(a: AlertRequest): void {
  showAlert(
    a.title,
    a.body,
    a.buttons.map((b) => ({ text: b.text, onPress: b.onPress })),
    { x: a.closable },
  );
}

/** Answers the platform alert; call before any screen draws. */
export function installAlertService(): void {
  const rn = (RN as unknown as { Alert?: object }).Alert as unknown as { alert: (t?: string, m?: string, b?: AlertButtonSpec[], o?: AlertOptions) => void };
  try {
    if (rn) rn.alert = (title, message, buttons, options) => showAlert(title, message, buttons, options);
  } catch {
    // a frozen module: screens use showAlert directly
  }
  installStorePlugins({ showAlert: storeAlert });
}

export function installAlertHosts(): void {
  registerHost('alertLayer', AlertHost);
  registerHost('noticeToast', NoticeToast);
  registerHost('flashPopups', FlashPopHost);
  registerHost('itemMenu', ItemInfoHost);
  registerCheckFlash(CheckFlashSlot);
}

export function installAlerts(): void {
  installAlertService();
  installAlertHosts();
}
