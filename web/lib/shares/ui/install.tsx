// Sharing at page start: the store's share guard and the sharing hosts.
import { installShareRules } from '../install';

export function installSharing(): void {
  installShareRules();
}
