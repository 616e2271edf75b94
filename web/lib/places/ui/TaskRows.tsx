// Task rows of the places' task views; a press opens the task in its list or card.
import { Pressable, Text, View } from 'react-native';
import { useStore } from '../../store/store';
import type { Task } from '../../store/types';
import { nav } from '../../wide/nav';
import { TaskCard } from '../../organizer/ui/tasks/TaskCard';
import { useTaskControls } from '../../organizer/ui/tasks/useTaskControls';
import { dragSourceProps, dropTargetProps, reorderIds, rowDropKey } from './drag';

export const taskHref = (t: Task) => (t.folderId ? '/folder/' + t.folderId + '?task=' + t.id : '/category/' + t.categoryId + '?task=' + t.id);

const sameDay = (a: Date, b: Date) => a.toDateString() === b.toDateString();

/** The day heading of the reminders view: today / tomorrow, weekday, day and month. */
export function dayHead(due: string, lang: string, t: (k: string) => string, now: Date = new Date()): string {
  const d = new Date(due.length <= 10 ? due + 'T00:00' : due);
  const fmt = new Intl.DateTimeFormat(lang, { weekday: 'short', day: 'numeric', month: 'short' }).format(d);
  const tomorrow = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
  if (sameDay(d, now)) return t('alerts.today') + ' \u00b7 ' + fmt;
  if (sameDay(d, tomorrow)) return t('alerts.tomorrow') + ' \u00b7 ' + fmt;
  return fmt;
}

export function TaskRows({ tasks, onReorder, dayHeads }: { tasks: Task[]; onReorder?: (ids: string[]) => void; dayHeads?: boolean }) {
  const st = useStore();
  const controls = useTaskControls();
  let lastDay = '';
  return (
    <View role="list" style={{ gap: 4 }}>
      {tasks.map((task) => {
        const list = st.state.categories.find((c) => c.id === task.categoryId);
        const title = task.title || task.text.split('\n')[0];
        const label = st.t(task.done ? 'x109d.taskDone' : 'x109d.task') + ': ' + title;
        const day = dayHeads && task.due ? String(task.due).slice(0, 10) : '';
        const head = day && day !== lastDay ? dayHead(String(task.due), st.lang, st.t) : '';
        if (day) lastDay = day;
        const p = { kind: 'task' as const, id: task.id, label: title, scope: 'view' };
        return (
          <View key={task.id} role="listitem" aria-label={label}>
            {head ? <Text style={{ color: '#374151', fontWeight: '800', marginTop: 8 }}>{head}</Text> : null}
            <View
              {...(onReorder ? dragSourceProps(p) : {})}
              {...(onReorder ? dropTargetProps(rowDropKey(p), ['task'], (d, info) => onReorder(reorderIds(tasks.map((x) => x.id), d.id, task.id, info.after))) : {})}
            >
              <TaskCard
                task={task}
                subtitle={list ? <Text numberOfLines={1} style={{ fontSize: 12, color: '#6B7280' }}>{st.categoryName(list)}</Text> : undefined}
                onToggleDone={controls.toggleDone}
                onToggleImportant={controls.toggleImportant}
                onOpenActions={(id) => controls.openActions(id)}
                onDelete={controls.remove}
              />
            </View>
          </View>
        );
      })}
      {controls.sheet}
      {controls.toast}
    </View>
  );
}
