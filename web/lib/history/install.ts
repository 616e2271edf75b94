// Registers the zoom keys, the screen-history recorder and the sign-out
// clearing with the root layout.
import { addRecorder, addShellHook } from '../router/hosts';
import { installZoomKeys } from '../zoom/keys';
import { clearNavHistory } from './history';
import { NavHistoryRecorder } from './recorder';

let done = false;

export function installZoomAndHistory(): void {
  if (done) return;
  done = true;
  addShellHook('zoomKeys', () => installZoomKeys());
  addShellHook('signedOut', clearNavHistory);
  addRecorder(NavHistoryRecorder);
}
