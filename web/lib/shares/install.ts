// Puts the share rules where the organizer and the store ask for them.
import { setTaskWrapperTest, setViewOnlyTest } from '../organizer/smartCards';
import { installStorePlugins } from '../store/plugins';
import type { AppState } from '../store/types';
import { installDocHooks, toDocs } from '../sync/docs';
import { detachShare, dropShare, isForeignCabinet, setShares } from './attach';
import { structureSnapshot } from './guard';
import { installShareLocal } from './scopes';
import { isTaskWrapper, isViewOnlyList } from './records';

/** Every record in a share where I may only look, as sorted key and JSON lines. */
export function viewOnlyLines(state: AppState): string {
  const view = (state.shares ?? []).filter((s) => s && s.role === 'view');
  if (!view.length) return '';
  const maps = toDocs(state).shares;
  const lines: string[] = [];
  for (const s of view) for (const [k, j] of maps.get(s.id) ?? []) lines.push(`${k}~${j}`);
  return lines.sort().join('\n');
}

export function installShareRules(): void {
  setViewOnlyTest((s, list) => isViewOnlyList(s, list.id));
  setTaskWrapperTest(isTaskWrapper);
  installShareLocal({ setShares, detach: detachShare, drop: dropShare });
  installDocHooks({ isForeignCabinet });
  installStorePlugins({ shareSnapshots: { structure: structureSnapshot, viewOnly: viewOnlyLines } });
}
