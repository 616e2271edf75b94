// Ctrl/Cmd with plus, minus and zero drive the app zoom. The listener runs in
// the capture phase and swallows the keys it handles, so the web view's own
// zoom never runs.
import { resetZoom, zoomIn, zoomOut } from './state';

const ACTIONS: Readonly<Record<string, () => void>> = {
  '0': resetZoom,
  ')': resetZoom,
  '=': zoomIn,
  '+': zoomIn,
  '-': zoomOut,
  _: zoomOut,
};

export function onZoomKey(e: KeyboardEvent): void {
  if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
  const act = Object.prototype.hasOwnProperty.call(ACTIONS, e.key) ? ACTIONS[e.key] : undefined;
  if (!act) return;
  e.preventDefault();
  e.stopPropagation();
  act();
}

let installed = false;

export function installZoomKeys(target: Pick<Window, 'addEventListener'> = window): void {
  if (installed) return;
  installed = true;
  target.addEventListener('keydown', onZoomKey as EventListener, true);
}

export function uninstallZoomKeysForTests(target: Pick<Window, 'removeEventListener'> = window): void {
  target.removeEventListener('keydown', onZoomKey as EventListener, true);
  installed = false;
}
