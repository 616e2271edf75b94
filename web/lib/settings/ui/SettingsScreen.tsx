// The settings screen: every row edits the working copy; the bar saves it all at once.
import { useCallback, useEffect, useState } from 'react';
import { Pressable, Text, TextInput, View } from 'react-native';
import { ScreenFrame } from '../../kit/frame/ScreenFrame';
import { useLeaveGuard } from '../../kit/unsavedGuard';
import { hoverTip } from '../../kit/hoverTip';
import { showAlert } from '../../alerts/queue';
import { InfoButton } from '../../alerts/InfoButton';
import { useStore } from '../../store/store';
import { GENDERED, READY_LANGUAGES } from '../../i18n/languages';
import { holidaySetChoices } from '../../dates/holidays';
import { DING_KEYS, DING_ORDER, NOTIFY_COUNT, playDing, playNotifySound } from '../../sounds/player';
import { TEXT_SIZES, canChooseTextSize } from '../../ui/textSize';
import { nav } from '../../wide/nav';
import { SITE_HOST } from '../../cloudSettings';
import { AccountSheet } from '../../account/ui/AccountSheet';
import { ProfileLinkRow } from '../../account/ui/ProfileLinkRow';
import { UpdateRow } from '../../update/UpdateRow';
import { RepeatPresetsEditor } from '../../reminders/ui/RepeatPresetsEditor';
import { DEFAULT_KEY_CHOICES, toggleAlertKey } from '../draft';
import { COLOR_DEFAULTS, resetColors } from '../resetColors';
import { getUrl } from '../../account/messages';
import { shareText } from '../../shares/ui/shareText';
import { ALERT_DEFAULTS, laterFrom, pickGender, stepTime, toggleDaily, toggleHoliday } from '../draft';
import { settingsRows, type SettingsSlot } from '../slots';
import { APP_SOLID_KEYS, GRADIENT_KEYS, PAGE_BG_KEYS, pageBackground, shadeOf } from '../../theme/palette';
import { ReadySections } from './ReadySections';
import { Swatches } from './Swatches';
import { ACCENT, Choices, INK, Label, LinkRow, MUTED, Section, Stepper, Toggle } from './rows';
import { hasKeptDraft, useSettingsDraft } from './useSettingsDraft';
import { SectionsContext } from '../sections';
import { useOpenSections } from './useOpenSections';
import { useParams } from '../../wide/menu';
import { uncappedStyles } from '../../ui/textSize';

// Through the text-size sheet so the chosen size applies.
const F = uncappedStyles({
  f13: { fontSize: 13 },
  f14: { fontSize: 14 },
  f15: { fontSize: 15 },
});

const WEEK_STARTS = [null, 0, 1, 6] as const;

/** The web site in the interface language. */
export const siteUrl = (host: string, lang: string): string => `https://${host}/?lang=${encodeURIComponent(lang)}`;

function Slot({ name }: { name: SettingsSlot }) {
  return (
    <>
      {settingsRows(name).map((Row, i) => (
        <Row key={i} />
      ))}
    </>
  );
}

export function SettingsScreen() {
  const { t, lang, fullState, update, notify } = useStore();
  const { draft, edit, dirty, save, discard, doneAt } = useSettingsDraft();
  const [showDone, setShowDone] = useState(false);
  const d = draft;
  const sections = useOpenSections(useParams().open, hasKeptDraft());

  useEffect(() => {
    if (!doneAt) return undefined;
    setShowDone(true);
    const id = setTimeout(() => setShowDone(false), 2000);
    return () => clearTimeout(id);
  }, [doneAt]);

  const trySave = useCallback((): boolean => {
    if (save()) return true;
    showAlert(t('settings.nameRequiredTitle'), t('settings.nameRequired'), [{ text: t('menu.ok') }]);
    return false;
  }, [save, t]);

  const leave = useLeaveGuard(dirty, () => nav.back(), () => { if (trySave()) nav.back(); });

  const laterH = Math.floor(d.laterMinutes / 60);
  const laterM = d.laterMinutes % 60;
  const trashCount = (fullState as { trash?: unknown[] }).trash?.length ?? 0;

  const bar = dirty || showDone ? (
        <View role="toolbar" aria-label={dirty ? t('settings.unsaved') : t('settings.done')}
          style={{ alignSelf: 'center', width: '100%', maxWidth: 560, marginTop: 8, flexDirection: 'row', alignItems: 'center', gap: 10, backgroundColor: INK, borderRadius: 14, paddingHorizontal: 16, paddingVertical: 10 }}>
          <Text style={[F.f15, { flex: 1, color: '#FFFFFF' }]}>{dirty ? t('settings.unsaved') : t('settings.done')}</Text>
          {dirty ? (
            <>
              <Pressable role="button" aria-label={t('settings.cancel')} {...hoverTip(t('settings.cancel'))} onPress={discard} style={{ paddingHorizontal: 12, paddingVertical: 6 }}>
                <Text style={[F.f15, { color: '#FFFFFF' }]}>{t('settings.cancel')}</Text>
              </Pressable>
              <Pressable role="button" aria-label={t('settings.save')} {...hoverTip(t('settings.save'))} onPress={trySave} style={{ paddingHorizontal: 14, paddingVertical: 6, borderRadius: 10, backgroundColor: ACCENT }}>
                <Text style={[F.f15, { color: '#FFFFFF', fontWeight: '700' }]}>{t('settings.save')}</Text>
              </Pressable>
            </>
          ) : null}
        </View>
      ) : null;

  return (
    <ScreenFrame title={t('settings.title')} back icon="settings-outline" info={t('screenInfo.settings')} headerBottom={bar} onClose={dirty ? leave : undefined}>
      <SectionsContext.Provider value={sections}>
      <View style={{ width: '100%', maxWidth: 560, alignSelf: 'center', gap: 14, padding: 16, paddingBottom: 32 }}>
        {/* personal */}
        <Section id="personal" title={t('settings.personal')} icon="person-circle">
          <Label>{t('settings.nameLabel')}</Label>
          <TextInput value={d.name} onChangeText={(name: string) => edit({ ...d, name: name.slice(0, 30) })} placeholder={t('settings.namePlaceholder')} aria-label={t('settings.nameLabel')} maxLength={30}
            {...hoverTip(t('settings.nameLabel'))} style={[F.f15, { borderWidth: 1, borderColor: '#D5DAE0', borderRadius: 10, paddingHorizontal: 12, paddingVertical: 8, color: INK }]} />
          {GENDERED.includes(d.language) ? (
            <>
              <Label>{t('settings.genderLabel')}</Label>
              <Choices label={t('settings.genderLabel')} items={[{ key: 'm' as const, text: t('settings.genderM') }, { key: 'f' as const, text: t('settings.genderF') }]}
                chosen={(k) => d.gender === k} onPick={(k) => edit(pickGender(d, k))} />
            </>
          ) : null}
          <Slot name="personal" />
          <ProfileLinkRow />
          <View style={{ marginTop: 8 }}><AccountSheet /></View>
        </Section>

        {/* language */}
        <Section id="language" title={t('settings.language')} icon="language">
          <Label>{t('settings.chooseLanguage')}</Label>
          <Choices label={t('settings.chooseLanguage')} items={READY_LANGUAGES.map((l) => ({ key: l.code, text: l.nativeName }))}
            chosen={(k) => d.language === k} onPick={(k) => edit({ ...d, language: k })} />
        </Section>

        {/* colours */}
        <Section id="colors" title={t('settings.background')} icon="color-palette">
          <Swatches label={t('settings.background')} chosen={d.background} onPick={(k) => edit({ ...d, background: k })}
            items={[...GRADIENT_KEYS, ...APP_SOLID_KEYS].map((k) => {
              const shade = shadeOf(k);
              const family = k.startsWith('grad') ? k.slice(4).toLowerCase() : k;
              const name = t(`colorNames.${family}`);
              return { key: k, colors: shade.gradient ?? [shade.main], name: k.startsWith('grad') ? t('settings.gradientOf', { color: name }) : name };
            })} />
          <Label>{t('settings.pageBg')}</Label>
          <Swatches label={t('settings.pageBg')} chosen={d.pageBg} onPick={(k) => edit({ ...d, pageBg: k })}
            items={PAGE_BG_KEYS.map((k) => ({ key: k, colors: pageBackground(k), name: t(`settings.pageBgs.${k}`) }))} />
          <Toggle label={t('x108b.colorGroup')} on={d.colorGroup} onPress={() => edit({ ...d, colorGroup: !d.colorGroup })} />
          <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
          <Pressable role="button" aria-label={t('x132w.resetColors')} {...hoverTip(t('x132w.resetColors'))} style={{ paddingVertical: 8 }}
            onPress={() => showAlert(t('x132w.resetColorsAsk'), t('x132w.resetColorsBody'), [
              { text: t('settings.cancel'), style: 'cancel' },
              { text: t('x132w.resetColorsYes'), style: 'destructive', onPress: () => {
                update(resetColors);
                edit({ ...d, ...COLOR_DEFAULTS });
                notify(t('x132w.resetColorsDone'), 'color-palette', 2000);
              } },
            ])}>
            <Text style={[F.f14, { color: ACCENT }]}>{t('x132w.resetColors')}</Text>
          </Pressable>
          <InfoButton title={t('x132w.resetColors')} body={t('x132w.resetColorsHint')} size={20} color={MUTED} />
          </View>
        </Section>

        {/* display */}
        <Section id="display" title={t('x148d.display')} icon="desktop" hint={t('x148d.displayHint')}>
          <Toggle label={t('x147d.scrollPhone')} info={t('x147d.scrollHint')} on={d.scrollModePhone} onPress={() => edit({ ...d, scrollModePhone: !d.scrollModePhone })} />
          <Toggle label={t('x147d.scrollTablet')} info={t('x147d.scrollHint')} on={d.scrollModeTablet} onPress={() => edit({ ...d, scrollModeTablet: !d.scrollModeTablet })} />
          {/* A computer cannot lock its orientation: the row stays off and disabled. */}
          <Toggle label={t('xb24.portraitLock')} info={t('xb24.portraitLockHint')} on={false} disabled onPress={() => undefined} />
        </Section>

        {/* reminders */}
        <Section id="reminders" title={t('settings.reminders')} icon="notifications">
          <Toggle label={t('settings.reminderSwitch')} info={t('settings.reminderHint')} on={d.importantReminder} onPress={() => edit({ ...d, importantReminder: !d.importantReminder })} />
          <Stepper label={t('settings.reminderTime')} value={d.reminderTime} earlier={t('common.timeEarlier')} later={t('common.timeLater')}
            onStep={(s) => edit({ ...d, reminderTime: stepTime(d.reminderTime, s) })} disabled={!d.importantReminder} />
          <Toggle label={t('alerts.settingsSwitch')} on={d.taskAlerts} onPress={() => edit({ ...d, taskAlerts: !d.taskAlerts })} />
          <Label>{t('alerts.whenLabel')}</Label>
          <Choices label={t('alerts.whenLabel')} items={DEFAULT_KEY_CHOICES.map((k) => ({ key: k, text: t(`alerts.k.${k}`) }))}
            chosen={(k) => d.alertKeys.includes(k)} onPick={(k) => edit(toggleAlertKey(d, k))} />
          <Label>{t('alerts.hoursLabel')}</Label>
          {(['am', 'pm'] as const).map((w) => {
            const on = w === 'am' ? d.alertAmOn : d.alertPmOn;
            const time = w === 'am' ? d.alertAm : d.alertPm;
            return (
              <View key={w}>
                <Toggle label={t(`alerts.${w}`)} on={on} onPress={() => edit(toggleDaily(d, w))} />
                <Stepper label={`${t(`alerts.${w}`)} · ${t('alerts.hoursLabel')}`} value={time} earlier={t('common.timeEarlier')} later={t('common.timeLater')} disabled={!on}
                  onStep={(s) => edit({ ...d, [w === 'am' ? 'alertAm' : 'alertPm']: stepTime(time, s) })} />
              </View>
            );
          })}
          <Pressable role="button" aria-label={t('x96.restoreDefault')} {...hoverTip(t('x96.restoreDefault'))} style={{ paddingVertical: 8 }}
            onPress={() => showAlert(t('x96.restoreAsk'), null, [{ text: t('settings.cancel') }, { text: t('x96.restoreYes'), onPress: () => edit({ ...d, ...ALERT_DEFAULTS }) }])}>
            <Text style={[F.f14, { color: ACCENT }]}>{t('x96.restoreDefault')}</Text>
          </Pressable>
          <Label>{t('x109b.laterRow')}</Label>
          <Stepper label={t('x109b.hours')} value={String(laterH)} earlier={t('common.timeEarlier')} later={t('common.timeLater')}
            onStep={(s) => edit({ ...d, laterMinutes: laterFrom(Math.min(12, Math.max(0, laterH + s)), laterM) })} />
          <Stepper label={t('x109b.minutes')} value={String(laterM)} earlier={t('common.timeEarlier')} later={t('common.timeLater')} disabled={laterH >= 12}
            onStep={(s) => edit({ ...d, laterMinutes: laterFrom(laterH, (((laterM + 5 * s) % 60) + 60) % 60) })} />
          <View style={{ marginTop: 8 }}><RepeatPresetsEditor /></View>
        </Section>

        {/* calendar */}
        <Section id="calendar" title={t('settings.calendar')} icon="calendar-outline">
          <Slot name="calendar" />
          <Label>{t('settings.weekStart')}</Label>
          <Choices label={t('settings.weekStart')} items={WEEK_STARTS.map((k) => ({ key: k === null ? 'auto' : String(k), text: t(`settings.weekStarts.${k === null ? 'auto' : k}`) }))}
            chosen={(k) => (d.weekStart === null ? 'auto' : String(d.weekStart)) === k} onPick={(k) => edit({ ...d, weekStart: k === 'auto' ? null : Number(k) })} />
          <Label info={t('x132w.holidaysHint')}>{t('x132w.holidays')}</Label>
          <Choices label={t('x132w.holidays')} items={holidaySetChoices(lang).map((s) => ({ key: s, text: t(`holidays.sets.${s}`) }))}
            chosen={(k) => d.holidaySets.includes(k)}
            onPick={(k) => {
              const r = toggleHoliday(d, k);
              if (r.refused) showAlert(t('x132w.holidaysMax'), null, [{ text: t('menu.ok') }]);
              else edit(r.draft);
            }} />
        </Section>

        {/* ready-made cores, drawers, folders, lists and smart cards */}
        <ReadySections />

        {/* sounds */}
        <Section id="sounds" title={t('sounds.title')} icon="musical-notes">
          <Toggle label={t('sounds.switch')} on={d.soundsOn} onPress={() => edit({ ...d, soundsOn: !d.soundsOn })} />
          <Label>{t('sounds.current')}</Label>
          <Choices label={t('sounds.current')} items={DING_ORDER.map((i) => ({ key: i, text: t(`sounds.names.${DING_KEYS[i]}`) }))}
            chosen={(k) => d.dingSound === k} onPick={(k) => { playDing(k); edit({ ...d, dingSound: k }); }} />
          <Label>{t('x160a.notifySound')}</Label>
          <Choices label={t('x160a.notifySound')} items={Array.from({ length: NOTIFY_COUNT }, (_, i) => ({ key: i + 1, text: t(`x160a.notify${i + 1}`) }))}
            chosen={(k) => d.notifySound === k} onPick={(k) => { playNotifySound(k); edit({ ...d, notifySound: k }); }} />
        </Section>

        {/* text size */}
        {canChooseTextSize ? (
          <Section id="textSize" title={t('settings.textSize')} icon="text" hint={t('settings.textSizeHint')}>
            <Choices label={t('settings.textSize')} items={TEXT_SIZES.map((s) => ({ key: s, text: t(`settings.textSizes.${s}`) }))}
              chosen={(k) => d.textSize === k} onPick={(k) => edit({ ...d, textSize: k })} />
          </Section>
        ) : null}

        {/* trash, help, files, update */}
        <Section id="trash" title={t('trash.title')} icon="trash-outline">
          <LinkRow icon="trash-outline" label={t('trash.open')} detail={trashCount ? t('trash.count', { count: trashCount }) : t('trash.none')} onPress={() => nav.navigate('/trash')} />
        </Section>
        <Section id="more" title={t('settings.more')} icon="help-circle-outline">
          <Slot name="files" />
          <LinkRow icon="help-circle-outline" label={t('settings.guide')} onPress={() => nav.navigate('/guide')} />
          <LinkRow icon="globe-outline" label={t('settings.website')} onPress={() => window.open(siteUrl(SITE_HOST, lang), '_blank', 'noopener')} />
          <UpdateRow />
        </Section>

        <Slot name="lock" />
        <Slot name="reset" />
        <Section id="recommend" title={t('settings.recommend')} icon="share-social">
          <LinkRow icon="share-social" label={t('settings.recommend')} onPress={() => void shareText(t('x152a.recommendMessage', { url: getUrl(lang) }), t, notify)} />
        </Section>
        <Slot name="end" />
      </View>
      </SectionsContext.Provider>
    </ScreenFrame>
  );
}
