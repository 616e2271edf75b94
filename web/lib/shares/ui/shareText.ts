// Hands an invitation text to the system share sheet or the clipboard.
import { showAlert, type AlertButtonSpec } from '../../alerts/queue';

type T = (key: string) => string;
type Notify = (text: string, icon?: string, ms?: number) => void;

async function copy(text: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
    return;
  } catch {
    // No clipboard access: fall back to a hidden field and the copy command.
  }
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.appendChild(area);
  area.select();
  try {
    document.execCommand('copy');
  } finally {
    area.remove();
  }
}

/** True when the text went to the system share sheet. */
export function shareText(text: string, t: T, notify: Notify): Promise<boolean> {
  return new Promise((finish) => {
    let answered = false;
    const done = (v: boolean) => { answered = true; finish(v); };
    const nav = typeof navigator !== 'undefined' ? (navigator as Navigator & { share?: (d: { text: string }) => Promise<void> }) : undefined;
    const buttons: AlertButtonSpec[] = [{ text: t('share.webCancel'), style: 'cancel', onPress: () => done(false) }];
    if (nav?.share) buttons.push({ text: t('share.webApps'), onPress: () => { answered = true; void nav.share!({ text }).then(() => done(true), () => done(false)); } });
    buttons.push({
      text: t('share.webCopy'),
      onPress: () => void copy(text).then(() => notify(t('share.webCopied'), 'copy', 3000), () => undefined).finally(() => done(false)),
    });
    showAlert(t('share.webTitle'), text, buttons, { cancelable: true, x: true, onClosed: () => { if (!answered) finish(false); } });
  });
}
