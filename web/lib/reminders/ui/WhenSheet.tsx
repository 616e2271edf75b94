// The alert editor "When?": a date and time, the alert keys with up to three
// custom times, or a switch into a repetition.
import { useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { askLeaveUnsaved } from '../../kit/unsavedGuard';
import { useStore } from '../../store/store';
import { closeWhen, type WhenRequest } from '../editorRequests';
import { type DueStamp, makeDue, parseDue } from '../stamps';
import { type AlertSettings, baseKeys, joinKeys } from '../times';
import { AlertOptionsList } from './AlertOptionsList';
import { DateTimePicker } from './DateTimePicker';
import { ACCENT, Btn, CheckRow, INK, MUTED, SwitchRow } from './parts';
import { RoutineChoice, weekStartOf } from './RoutineChoice';
import { SheetFrame } from './SheetFrame';
import { useNow } from './useNow';
import { useRoutine } from './useRoutine';

const minuteNow = () => {
  const d = new Date();
  d.setSeconds(0, 0);
  return d;
};

export function WhenSheet({ req }: { req: WhenRequest }) {
  const { t, lang, fullState } = useStore();
  const settings = fullState.settings as AlertSettings;
  const now = useNow();
  const [start] = useState(() => ({
    chosen: parseDue(req.due) ?? minuteNow(),
    keys: req.keys ?? baseKeys(settings),
    custom: req.custom ?? [],
  }));
  const [chosen, setChosen] = useState(start.chosen);
  const [keys, setKeys] = useState<string[]>(start.keys);
  const [custom, setCustom] = useState<DueStamp[]>(start.custom);
  const [keysOpen, setKeysOpen] = useState(!!req.editKeys);
  const [routineOn, setRoutineOn] = useState(false);
  const routine = useRoutine(undefined, false, now);

  const isDefault = joinKeys(keys) === joinKeys(baseKeys(settings)) && custom.length === 0;
  const dirty =
    chosen.getTime() !== start.chosen.getTime() || joinKeys(keys) !== joinKeys(start.keys) || custom.join() !== start.custom.join() || routineOn;
  const canSave = routineOn ? !!routine.plan : chosen.getTime() > Date.now();

  const save = () => {
    if (!canSave) return;
    const due = makeDue(chosen);
    const kept = custom.filter((c) => c <= due);
    if (!routineOn) {
      closeWhen();
      req.onSave(due, { keys, custom: kept });
      return;
    }
    showAlert(t('remind.routineTitle'), t('remind.routineBody'), [
      { text: t('remind.cancel'), style: 'cancel' },
      {
        text: t('remind.confirm'),
        onPress: () => {
          const plan = routine.plan;
          if (!plan || !routine.commit()) return;
          closeWhen();
          req.onSave(due, { keys, custom: kept, repeat: plan });
        },
      },
    ]);
  };

  const leave = () => {
    if (!dirty) return closeWhen();
    askLeaveUnsaved(t, () => closeWhen(), save);
  };

  const count = keys.length + custom.length;
  return (
    <SheetFrame
      title={t('alerts.whenTitle')}
      subtitle={req.title}
      closeLabel={t('remind.closeNotice')}
      onClose={leave}
      footer={
        <>
          {req.canRemove && req.onRemove ? (
            <Btn
              label={t('remind.removeReminder')}
              kind="quiet"
              style={{ marginEnd: 'auto' }}
              onPress={() => {
                closeWhen();
                req.onRemove?.();
              }}
            />
          ) : null}
          <Btn label={t('remind.cancel')} onPress={leave} />
          <Btn label={t('remind.save')} kind="primary" disabled={!canSave} onPress={save} />
        </>
      }
    >
      {!routineOn ? (
        <View>
          <DateTimePicker value={chosen} onChange={setChosen} lang={lang} weekStart={weekStartOf(fullState.settings, lang)} now={now} altCalendar={fullState.settings.calendarAlt as string | undefined} t={t} />
          <CheckRow
            label={t('remind.defaultSchedule')}
            on={isDefault}
            onPress={() => {
              setKeys(baseKeys(settings));
              setCustom([]);
            }}
          />
          <Pressable
            onPress={() => setKeysOpen((o) => !o)}
            accessibilityRole="button"
            aria-expanded={keysOpen}
            aria-label={t('remind.editReminders')}
            title={t('remind.editReminders')}
            style={{ flexDirection: 'row', alignItems: 'center', paddingVertical: 11, gap: 8 }}
          >
            <Text style={{ flex: 1, fontSize: 15, color: INK }}>{t('remind.editReminders')}</Text>
            <Text style={{ fontSize: 14, color: ACCENT, fontWeight: '600' }}>{t('remind.keysCount', { count })}</Text>
            <Text style={{ fontSize: 14, color: MUTED }}>{keysOpen ? '▴' : '▾'}</Text>
          </Pressable>
          {keysOpen ? <AlertOptionsList keys={keys} custom={custom} chosen={chosen} now={now} onKeys={setKeys} onCustom={setCustom} /> : null}
          <CheckRow label={t('remind.onlyOnce')} note={t('remind.toSettings')} on disabled onPress={() => {}} />
        </View>
      ) : null}
      {req.allowRoutine !== false ? (
        <SwitchRow
          label={t('remind.makeRecurring')}
          on={routineOn}
          onPress={() => setRoutineOn((v) => !v)}
          extra={
            <Btn
              label={t('remind.whatRecurring')}
              kind="quiet"
              style={{ paddingHorizontal: 8 }}
              onPress={() => showAlert(t('remind.whatRecurring'), t('remind.whatRecurringBody'), [{ text: t('remind.gotIt') }])}
            >
              <Text style={{ color: ACCENT, fontSize: 16, fontWeight: '700' }}>ⓘ</Text>
            </Btn>
          }
        />
      ) : null}
      {routineOn ? <RoutineChoice routine={routine} list={false} now={now} /> : null}
    </SheetFrame>
  );
}
