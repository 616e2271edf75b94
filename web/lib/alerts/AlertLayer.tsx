// Draws the first queued alert at the popup size with the shared title bar, above everything.
import React, { useEffect, useSyncExternalStore } from 'react';
import { Modal, Pressable, ScrollView, Text, View } from 'react-native';
import { useT } from '../i18n';
import { INK } from '../theme/palette';
import { useKitShade } from '../kit/appShade';
import { useKitDir } from '../kit/kitDir';
import { hoverTip } from '../kit/hoverTip';
import { usePopSize } from '../kit/popupGeometry';
import { SheetIcon } from '../kit/SheetIcon';
import { LogoWatermark, PopHeader, PopZoomFit, PopZoomScroll } from '../kit/TitleBar';
import {
  alertKeyDown,
  alertKeyUp,
  alertQueue,
  canDismiss,
  cancelButton,
  compactHeight,
  crossButton,
  finishAlert,
  isCompact,
  subscribeAlerts,
  type AlertButtonSpec,
  type QueuedAlert,
} from './queue';

export function useAlertQueue(): readonly QueuedAlert[] {
  return useSyncExternalStore(subscribeAlerts, alertQueue, alertQueue);
}

/** The popup's box: compact for a short message, else the full popup size. */
export function popupBox(pop: { width: number; height: number }, a: Pick<QueuedAlert, 'message'>): { width: number; height: number } {
  return { width: pop.width, height: isCompact(a) ? compactHeight(pop.width) : pop.height };
}

function buttonLook(b: AlertButtonSpec, app: { main: string; ink: string; text: string }) {
  if (b.style === 'cancel') return { bg: '#FFFFFF', border: INK.border, color: INK.primary, weight: '700' as const };
  if (b.style === 'destructive') return { bg: '#C62828', border: '#A51F1F', color: '#FFFFFF', weight: '800' as const };
  return { bg: app.main, border: app.ink, color: app.text, weight: '800' as const };
}

function AlertButton({ b, i, onPress }: { b: AlertButtonSpec; i: number; onPress: () => void }) {
  const t = useT();
  const shade = useKitShade();
  const label = b.text ?? t('menu.ok');
  if (b.round) {
    const r = b.round;
    return (
      <Pressable accessibilityRole="button" aria-label={label} accessibilityLabel={label} testID={'alert-button-' + i} onPress={onPress} {...hoverTip(label)}
        style={({ pressed }: { pressed: boolean }) => ({ width: r.size, height: r.size, borderRadius: r.size / 2, backgroundColor: r.bg, alignItems: 'center', justifyContent: 'center', opacity: pressed ? 0.75 : 1 })}>
        <SheetIcon name={r.icon} size={r.iconSize ?? r.size / 2} color={r.color ?? '#FFFFFF'} />
      </Pressable>
    );
  }
  const look = buttonLook(b, shade);
  return (
    <Pressable accessibilityRole="button" aria-label={label} accessibilityLabel={label} testID={'alert-button-' + i} onPress={onPress} {...hoverTip(label)}
      style={({ pressed }: { pressed: boolean }) => ({
        paddingVertical: 11, paddingHorizontal: 18, borderRadius: 12, minWidth: 96, borderWidth: 1.5,
        borderColor: look.border, backgroundColor: look.bg, opacity: pressed ? 0.75 : 1, justifyContent: 'center',
      })}>
      <Text numberOfLines={2} style={{ fontSize: 15, fontWeight: look.weight, color: look.color, textAlign: 'center' }}>{label}</Text>
    </Pressable>
  );
}

export function AlertLayer({ alert }: { alert: QueuedAlert }) {
  const t = useT();
  const dir = useKitDir();
  const pop = usePopSize();
  const buttons: AlertButtonSpec[] = alert.buttons.length ? alert.buttons : [{ text: t('menu.ok') }];
  const anyRound = buttons.some((b) => b.round);
  const box = popupBox(pop, alert);
  const compact = isCompact(alert);
  const onBackdrop = () => { if (canDismiss(alert)) finishAlert(alert.id, cancelButton(alert) ?? null); };
  const message = alert.message ? (
    <Text style={{ fontSize: 15, lineHeight: 22, color: INK.primary, ...dir.text }} testID="alert-message">{alert.message}</Text>
  ) : null;
  const row = (
    <View style={{ flexDirection: dir.row, flexWrap: 'wrap', gap: anyRound ? 40 : 10, marginTop: 10, justifyContent: anyRound ? 'center' : 'flex-end' }}>
      {buttons.map((b, i) => <AlertButton key={i} b={b} i={i} onPress={() => finishAlert(alert.id, b)} />)}
    </View>
  );
  return (
    <View style={{ position: 'absolute', top: 0, left: 0, right: 0, bottom: 0, zIndex: 9999, alignItems: 'center', justifyContent: 'center' }} testID="alert-layer">
      <Pressable aria-label={t('task.close')} accessibilityLabel={t('task.close')} onPress={onBackdrop} testID="alert-backdrop"
        style={{ position: 'absolute', top: 0, left: 0, right: 0, bottom: 0, backgroundColor: 'rgba(0,0,0,0.4)', padding: 24 }} />
      <View testID={compact ? 'alert-compact' : 'alert-full'} accessibilityRole="alert" aria-label={alert.title || undefined}
        style={{ width: box.width, height: box.height, backgroundColor: INK.card, borderRadius: 18, overflow: 'hidden', shadowColor: '#000', shadowOpacity: 0.25, shadowRadius: 16 }}>
        <LogoWatermark />
        <PopHeader title={alert.title} zoom numberOfLines={2} onClose={() => finishAlert(alert.id, crossButton(alert))} />
        {compact ? (
          <PopZoomScroll style={{ flex: 1 }}>
            <View style={{ padding: 20, gap: 10 }}>{message}{row}</View>
          </PopZoomScroll>
        ) : (
          <View style={{ flex: 1 }}>
            <ScrollView style={{ flex: 1 }}><PopZoomFit><View style={{ padding: 20, paddingBottom: 0 }}>{message}</View></PopZoomFit></ScrollView>
            <PopZoomFit><View style={{ padding: 20, paddingTop: 10 }}>{row}</View></PopZoomFit>
          </View>
        )}
      </View>
    </View>
  );
}

/**
 * Whether a key comes from a popup opened over the alert (its zoom drop-down):
 * that popup takes its own keys. Popups open in the order of their layers in the page.
 */
export function openedAboveAlert(target: EventTarget | null): boolean {
  const el = target as Element | null;
  const own = el?.closest?.('[aria-modal="true"]');
  const layer = typeof document !== 'undefined' ? document.querySelector('[data-testid="alert-layer"]') : null;
  const alertModal = layer?.closest('[aria-modal="true"]');
  if (!own || !alertModal || own === alertModal || own.contains(alertModal)) return false;
  return !!(alertModal.compareDocumentPosition(own) & 4);
}

/** Mounted once by the root layout; holds the keyboard while alerts wait. */
export function AlertHost() {
  const queue = useAlertQueue();
  const first = queue[0] ?? null;
  const busy = !!first;
  useEffect(() => {
    if (typeof window === 'undefined') return undefined;
    window.addEventListener('keyup', alertKeyUp, true);
    return () => window.removeEventListener('keyup', alertKeyUp, true);
  }, []);
  useEffect(() => {
    if (!busy || typeof window === 'undefined') return;
    const onKey = (e: KeyboardEvent) => { if (!openedAboveAlert(e.target)) alertKeyDown(e); };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [busy]);
  if (!first) return null;
  // A modal of its own, so the alert lies above any sheet that is open.
  return (
    <Modal visible transparent animationType="fade" onRequestClose={() => { if (canDismiss(first)) finishAlert(first.id, cancelButton(first) ?? null); }}>
      <AlertLayer alert={first} />
    </Modal>
  );
}
