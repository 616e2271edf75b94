// The repetition editor "Reminder schedule".
import { useStore } from '../../store/store';
import { showAlert } from '../../alerts/queue';
import { askLeaveUnsaved } from '../../kit/unsavedGuard';
import { closeRepeat, type RepeatRequest } from '../editorRequests';
import { Btn, CheckRow } from './parts';
import { RoutineChoice } from './RoutineChoice';
import { SheetFrame } from './SheetFrame';
import { useNow } from './useNow';
import { useRoutine } from './useRoutine';

export function RepeatSheet({ req }: { req: RepeatRequest }) {
  const { t } = useStore();
  const now = useNow();
  const routine = useRoutine(req.current, !!req.list, now);

  const save = () => {
    const plan = routine.plan;
    if (!plan || !routine.commit()) return;
    closeRepeat();
    req.onSave(plan);
  };
  const leave = () => {
    if (!routine.dirty) return closeRepeat();
    askLeaveUnsaved(t, () => closeRepeat(), save);
  };

  return (
    <SheetFrame
      title={t('remind.scheduleTitle')}
      subtitle={req.title}
      closeLabel={t('remind.closeNotice')}
      onClose={leave}
      footer={
        <>
          <Btn label={t('remind.cancel')} onPress={leave} />
          <Btn label={t('remind.save')} kind="primary" disabled={!routine.plan} onPress={save} />
        </>
      }
    >
      {req.onUnroutine ? (
        <CheckRow
          label={t('remind.setRecurringList')}
          on
          onPress={() =>
            showAlert(t('remind.unroutineTitle'), t('remind.unroutineBody'), [
              { text: t('remind.cancel'), style: 'cancel' },
              {
                text: t('remind.confirm'),
                onPress: () => {
                  closeRepeat();
                  req.onUnroutine?.();
                },
              },
            ])
          }
        />
      ) : null}
      <RoutineChoice routine={routine} current={req.current} list={!!req.list} now={now} />
    </SheetFrame>
  );
}
