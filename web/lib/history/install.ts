// Registers the zoom keys, the screen-history recorder, the sign-out
// clearing and the split views' stored state with the root layout.
import { addRecorder, addShellHook } from '../router/hosts';
import { installZoomKeys } from '../zoom/keys';
import { clearNavHistory } from './history';
import { NavHistoryRecorder } from './recorder';
import { followRemoteWorkMode, loadSplitViews } from '../wide/splitViews';

let done = false;

export function installZoomAndHistory(): void {
  if (done) return;
  done = true;
  addShellHook('zoomKeys', () => installZoomKeys());
  addShellHook('signedOut', clearNavHistory);
  addRecorder(NavHistoryRecorder);
  addShellHook('storeReady', () => {
    loadSplitViews();
    followRemoteWorkMode();
  });
}
