// Fills the root layout's hover-tip slot.
import { registerHost } from '../router/hosts';
import { HoverTipHost } from './HoverTipHost';

export function installKitHosts(): void {
  registerHost('hoverTips', HoverTipHost);
}
