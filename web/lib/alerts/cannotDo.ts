// Refusals: one "OK" alert under the shared "cannot be done" title.
import type { Params } from '../i18n/translate';
import { showAlert } from './queue';

type Translate = (key: string, params?: Params) => string;

export function cannotDo(translate: Translate, text: string, delay = 0): void {
  const raise = () => showAlert(translate('rules.cannotTitle'), text, [{ text: translate('menu.ok') }]);
  if (delay) setTimeout(raise, delay);
  else raise();
}

export function blockAlert(translate: Translate, rule: string, params?: Params, delay = 0): void {
  const key = rule === 'cardInGroup' ? 'x102a.cardInGroup' : 'rules.' + rule;
  cannotDo(translate, translate(key, params), delay);
}
