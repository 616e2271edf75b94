// Deleting a task that travels in a share of its own: the task goes to my
// trash as a plain task of mine, and I leave its share (an owner hands it on
// to the next member, or closes it when alone). Undo brings the task back
// from the trash; the share stays left, since joining again needs an invitation.
import { trashTasks } from '../trash';
import type { AppState, Task } from '../store/types';
import { leaveSharing, type ActionEnv, type ActionResult, type Update } from './actions';

/** Moves the task into the trash without its link to the share's wrapper. */
export function trashOutOfShare(state: AppState, taskId: string, title: string): AppState {
  const tasks = state.tasks.map((t) => {
    if (t.id !== taskId || t.shareCat === undefined) return t;
    const { shareCat: _gone, ...rest } = t;
    return rest as Task;
  });
  return trashTasks({ ...state, tasks }, [taskId], title);
}

export function deleteSharedTask(env: ActionEnv, update: Update, shareId: string, uid: string, taskId: string, title: string): Promise<ActionResult> {
  return leaveSharing(env, update, shareId, uid, (s) => trashOutOfShare(s, taskId, title));
}
