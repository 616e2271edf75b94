// One set of task controls for every screen that lists tasks: the action
// sheet, the details window, the update sheet, deleting with undo, ticking and starring.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import type { Task } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { trashTasks, undoTaskTrash } from '../../../trash';
import { archiveItem } from '../../../reminders/recurringLists';
import { byId } from '../../common';
import { duplicateTask } from '../../lists';
import { moveTask, taskTitle, toggleDone as toggleDoneOp, toggleImportant as toggleImportantOp } from '../../tasks';
import { noteTaskDone } from '../../../modals/review';
import { playSound } from '../sounds';
import { DescriptionEditor, UpdateSheet } from './TaskEditors';
import { TaskActionSheet } from './TaskActionSheet';
import { TaskDetails } from './TaskDetails';
import { ruleIntoCardRefused } from './moveTargets';
import { setEditingTask } from './taskState';
import { Btn } from '../plain';
import { pageAccount } from '../../../account/service';
import { showAlert } from '../../../alerts/queue';
import { getMe } from '../../../shares/me';
import { shareErrorKey } from '../../../shares/records';
import { ownTaskShare } from '../../../shares/taskShares';
import { deleteSharedTask } from '../../../shares/taskDelete';

export const UNDO_TOAST_MS = 5000;

type Open =
  | { kind: 'actions'; id: string; move?: boolean; show?: () => void }
  | { kind: 'details'; id: string }
  | { kind: 'update'; id: string; back?: 'details' }
  | { kind: 'edit'; id: string }
  | null;

export interface TaskControls {
  openActions: (taskId: string, show?: () => void) => void;
  openMove: (taskId: string) => void;
  remove: (taskId: string) => void;
  toggleDone: (taskId: string) => void;
  toggleImportant: (taskId: string) => void;
  sheet: ReactNode;
  toast: ReactNode;
}

export function firstLine(text: string): string {
  return (text ?? '').split('\n')[0].trim();
}

export function useTaskControls(): TaskControls {
  const { t, state, update, notify, store } = useStore();
  const [open, setOpen] = useState<Open>(null);
  const [undo, setUndo] = useState<{ id: string } | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => void (timer.current && clearTimeout(timer.current)), []);

  const remove = useCallback(
    (id: string) => {
      const task = byId(state.tasks, id);
      if (!task) return;
      const title = firstLine(task.text) || taskTitle(task);
      const share = ownTaskShare(state, id);
      const me = share ? getMe() : null;
      if (share && me) {
        // Deleting a task shared by itself leaves its share too.
        void deleteSharedTask({ db: pageAccount().db, getState: () => store.getState() }, update, share.id, me.uid, id, title).then((r) => {
          if (!r.ok) showAlert(t('share.errTitle'), t(shareErrorKey(r.error)), [{ text: t('share.webCancel') }]);
        });
      } else update((s) => trashTasks(s, [id], title));
      setUndo({ id });
      if (timer.current) clearTimeout(timer.current);
      timer.current = setTimeout(() => setUndo(null), UNDO_TOAST_MS);
    },
    [state, store, update, t],
  );

  const toggleDone = useCallback(
    (id: string) => {
      const task = byId(state.tasks, id);
      if (!task) return;
      const rep = task.repeat as { frozen?: boolean } | undefined;
      if (rep && !task.done && rep.frozen) {
        notify(t('x109c.archived'), undefined, 3000);
        return;
      }
      if (!task.done) {
        playSound('done');
        noteTaskDone();
      }
      update((s) => toggleDoneOp(s, id));
    },
    [state.tasks, update, notify, t],
  );

  const toggleImportant = useCallback((id: string) => void update((s) => toggleImportantOp(s, id)), [update]);

  const close = () => setOpen(null);
  const task = open ? byId(state.tasks, open.id) : undefined;

  const moveTo = (id: string, listId: string, cardId?: string) => {
    const tk = byId(state.tasks, id);
    if (!tk) return;
    close();
    if (ruleIntoCardRefused(state, tk, listId, cardId)) {
      setTimeout(() => notify(t('x101b.ruleIntoCard'), undefined, 3000), 450);
      return;
    }
    update((s) => moveTask(s, id, listId, cardId));
    playSound('create');
  };

  let sheet: ReactNode = null;
  if (open && task) {
    if (open.kind === 'actions')
      sheet = (
        <TaskActionSheet
          task={task}
          moveOpen={!!open.move}
          onClose={close}
          onShow={open.show}
          onEdit={() => {
            setEditingTask(null);
            setOpen({ kind: 'edit', id: task.id });
          }}
          onUpdate={() => setOpen({ kind: 'update', id: task.id })}
          onDetails={() => setOpen({ kind: 'details', id: task.id })}
          onMove={(listId, cardId) => moveTo(task.id, listId, cardId)}
          onDuplicate={() => {
            close();
            update((s) => duplicateTask(s, task.id, task.text).state);
          }}
          onArchive={() => {
            close();
            let had = false;
            update((s) => {
              const r = archiveItem(s, 'task', task.id);
              had = r.hadFuture;
              return r.state;
            });
            notify(t(had && task.repeat ? 'x109c.ruleArchived' : 'x109c.archived'));
          }}
          onDelete={() => {
            close();
            remove(task.id);
          }}
          onRestore={() => {
            close();
            playSound('done');
            update((s) => toggleDoneOp(s, task.id));
          }}
        />
      );
    else if (open.kind === 'details') sheet = <TaskDetails task={task} onClose={close} onAddUpdate={() => setOpen({ kind: 'update', id: task.id, back: 'details' })} />;
    else if (open.kind === 'update') sheet = <UpdateSheet task={task} onClose={() => setOpen(open.back ? { kind: 'details', id: task.id } : null)} />;
    else if (open.kind === 'edit') sheet = <DescriptionEditor task={task} onClose={close} />;
  }

  const toast = undo ? (
    <View role="status" style={{ position: 'absolute', bottom: 24, alignSelf: 'center', flexDirection: 'row', alignItems: 'center', gap: 14, backgroundColor: '#222222', borderRadius: 12, paddingVertical: 10, paddingHorizontal: 16 }}>
      <Text style={{ color: '#FFFFFF', fontSize: 15 }}>{t('trash.moved')}</Text>
      <Btn
        label={t('task.undo')}
        onPress={() => {
          const id = undo.id;
          setUndo(null);
          update((s) => undoTaskTrash(s, id).state);
        }}
      >
        <Text style={{ color: '#9BE3B0', fontSize: 15, fontWeight: '700' }}>{t('task.undo')}</Text>
      </Btn>
    </View>
  ) : null;

  return {
    openActions: (id, show) => setOpen({ kind: 'actions', id, show }),
    openMove: (id) => setOpen({ kind: 'actions', id, move: true }),
    remove,
    toggleDone,
    toggleImportant,
    sheet,
    toast,
  };
}
