// The details window of a task: general facts, steps, updates and history.
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import type { Task } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { byId, signedInUser } from '../../common';
import { taskTitle } from '../../tasks';
import { Note, TextBtn } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { stampText, whoName } from './taskTexts';

function Row({ label, value }: { label: string; value: string }) {
  return (
    <View style={{ flexDirection: 'row', gap: 8, paddingHorizontal: 8 }}>
      <Text style={{ fontSize: 14, color: INK.placeholder, minWidth: 110 }}>{label}</Text>
      <Text style={{ flex: 1, fontSize: 14, color: INK.primary }}>{value}</Text>
    </View>
  );
}

function Head({ children }: { children: string }) {
  return <Text style={{ fontSize: 15, fontWeight: '700', color: INK.primary, marginTop: 8, paddingHorizontal: 8 }}>{children}</Text>;
}

const ACT: Record<string, string> = { done: 'taskx.actDone', reopen: 'taskx.actReopen', step: 'taskx.actStep', stepDone: 'taskx.actStepDone', stepOpen: 'taskx.actStepOpen', shared: 'taskx.actShared' };

/** The latest moment anything happened to the task. */
export function lastTouched(task: Task): string {
  const times = [task.createdAt, task.editedAt, task.doneAt, task.reopenedAt, ...(task.log ?? []).map((l) => l.at as string), ...(task.updates ?? []).map((u) => u.at as string)];
  return times.filter((x): x is string => typeof x === 'string' && !!x).sort().pop() ?? task.createdAt;
}

export function TaskDetails({ task, onClose, onAddUpdate }: { task: Task; onClose: () => void; onAddUpdate: () => void }) {
  const { t, state, lang, categoryName, folderName } = useStore();
  const me = signedInUser()?.uid;
  const list = byId(state.categories, task.categoryId);
  const card = task.folderId ? byId(state.folders, task.folderId) : undefined;
  const steps = task.steps ?? [];
  const updates = [...(task.updates ?? [])].reverse();
  const log = [...(task.log ?? [])].reverse();
  const place = [list ? categoryName(list) : t('taskx.unknown'), card ? folderName(card) : ''].filter(Boolean).join(' · ');
  return (
    <OptionsSheet visible title={t('taskx.details')} onClose={onClose}>
      <Head>{t('x111c.general')}</Head>
      <Row label={t('x111c.title')} value={taskTitle(task)} />
      <Row label={t('taskx.list')} value={place} />
      <Row label={t('taskx.created')} value={stampText(task.createdAt, lang)} />
      <Row label={t('taskx.createdBy')} value={whoName(task.createdBy, task.createdByName, t, me)} />
      <Row label={t('taskx.status')} value={task.done ? `${t('taskx.done')} · ${stampText(task.doneAt ?? '', lang)}` : t('taskx.open')} />
      <Head>{`${t('taskx.steps')} ${steps.filter((s) => s.done).length}/${steps.length}`}</Head>
      {steps.length ? (
        steps.map((s, i) => (
          <Text key={s.id} style={{ fontSize: 14, paddingHorizontal: 8, textDecorationLine: s.done ? 'line-through' : 'none', color: INK.primary }}>
            {`${i + 1}. ${s.text}`}
          </Text>
        ))
      ) : (
        <Note>{t('x111c.noSteps')}</Note>
      )}
      <Head>{`${t('taskx.updates')} ${updates.length}`}</Head>
      {updates.length ? updates.map((u) => <Row key={String(u.id)} label={stampText(String(u.at ?? ''), lang)} value={String(u.text ?? '')} />) : <Note>{t('x111c.noUpdates')}</Note>}
      <Head>{t('x111c.more')}</Head>
      <Row label={t('x111c.lastUsed')} value={stampText(lastTouched(task), lang)} />
      <Head>{t('taskx.history')}</Head>
      {log.length ? (
        log.map((l, i) => <Note key={i}>{[stampText(String(l.at ?? ''), lang), whoName(l.by, l.name, t, me), t(ACT[l.a] ?? 'taskx.actShared')].join(' · ')}</Note>)
      ) : (
        <Note>{t('taskx.noHistory')}</Note>
      )}
      {!task.done && !task.listAnchor ? (
        <View style={{ flexDirection: 'row', justifyContent: 'flex-end', marginTop: 8 }}>
          <TextBtn label={t('x111c.addUpdate')} onPress={onAddUpdate} />
        </View>
      ) : null}
    </OptionsSheet>
  );
}
