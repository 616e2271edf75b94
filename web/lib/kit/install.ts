// Fills the root layout's hover-tip slot.
import { createElement } from 'react';
import { registerHost } from '../router/hosts';
import { HoverTipHost } from './HoverTipHost';
import { installCaretStyle } from './TextEntry';

const HoverTipSlot = () => createElement(HoverTipHost);

export function installKitHosts(): void {
  registerHost('hoverTips', HoverTipSlot);
  installCaretStyle();
}
