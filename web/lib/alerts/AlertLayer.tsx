// Draws the first queued alert in the program's own style, above everything.
import React, { useEffect, useSyncExternalStore } from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { useWinSize } from './windowSize';
import { useT } from '../i18n';
import { INK, PALETTE } from '../theme/palette';
import {
  alertKeyDown,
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

const APP = PALETTE.yellow ?? { main: '#F6C945', ink: '#8A6A00', text: '#111111', soft: '#FFF6D6' };

export function useAlertQueue(): readonly QueuedAlert[] {
  return useSyncExternalStore(subscribeAlerts, alertQueue, alertQueue);
}

/** Width and height of the popup for a window. */
export function popupBox(win: { width: number; height: number }, a: QueuedAlert): { width: number; height: number } {
  const width = Math.max(240, Math.min(520, win.width - 48));
  const full = Math.max(240, Math.min(640, win.height - 48));
  return { width, height: isCompact(a) ? Math.min(full, compactHeight(width)) : full };
}

function buttonLook(b: AlertButtonSpec) {
  if (b.style === 'cancel') return { bg: '#FFFFFF', border: INK.border, color: INK.primary, weight: '700' as const };
  if (b.style === 'destructive') return { bg: '#C62828', border: '#A51F1F', color: '#FFFFFF', weight: '800' as const };
  return { bg: APP.main, border: APP.ink, color: APP.text, weight: '800' as const };
}

export function AlertLayer({ alert }: { alert: QueuedAlert }) {
  const t = useT();
  const win = useWinSize();
  const buttons: AlertButtonSpec[] = alert.buttons.length ? alert.buttons : [{ text: t('menu.ok') }];
  const anyRound = buttons.some((b) => b.round);
  const box = popupBox(win, alert);
  const compact = isCompact(alert);
  const onBackdrop = () => {
    if (canDismiss(alert)) finishAlert(alert.id, cancelButton(alert) ?? null);
  };
  const message = alert.message ? (
    <Text style={{ fontSize: 15, lineHeight: 22, color: INK.primary }} testID="alert-message">
      {alert.message}
    </Text>
  ) : null;
  return (
    <View
      style={{ position: 'absolute', top: 0, left: 0, right: 0, bottom: 0, zIndex: 9999, alignItems: 'center', justifyContent: 'center' }}
      testID="alert-layer"
    >
      <Pressable
        accessibilityLabel={t('common.close')}
        onPress={onBackdrop}
        testID="alert-backdrop"
        style={{ position: 'absolute', top: 0, left: 0, right: 0, bottom: 0, backgroundColor: 'rgba(0,0,0,0.4)', padding: 24 }}
      />
      <View
        testID={compact ? 'alert-compact' : 'alert-full'}
        accessibilityRole="alert"
        style={{ width: box.width, height: box.height, backgroundColor: INK.card, borderRadius: 18, overflow: 'hidden', shadowColor: '#000', shadowOpacity: 0.25, shadowRadius: 16 }}
      >
        <View style={{ flexDirection: 'row', alignItems: 'center', paddingHorizontal: 16, paddingVertical: 10 }}>
          <Text style={{ flex: 1, fontSize: 19, fontWeight: '800', color: INK.primary }} numberOfLines={2}>
            {alert.title}
          </Text>
          <Pressable accessibilityLabel={t('common.close')} testID="alert-cross" onPress={() => finishAlert(alert.id, crossButton(alert))}>
            <Text style={{ fontSize: 20, color: INK.icon }}>✕</Text>
          </Pressable>
        </View>
        <ScrollView style={{ flex: 1 }} contentContainerStyle={{ padding: 20, gap: 10 }}>
          {message}
          <View
            style={{
              flexDirection: 'row',
              flexWrap: 'wrap',
              gap: anyRound ? 40 : 10,
              marginTop: 10,
              justifyContent: anyRound ? 'center' : 'flex-end',
            }}
          >
            {buttons.map((b, i) => {
              if (b.round) {
                const r = b.round;
                return (
                  <Pressable
                    key={i}
                    accessibilityLabel={b.text}
                    testID={'alert-button-' + i}
                    onPress={() => finishAlert(alert.id, b)}
                    style={({ pressed }: { pressed: boolean }) => ({ width: r.size, height: r.size, borderRadius: r.size / 2, backgroundColor: r.bg, alignItems: 'center', justifyContent: 'center', opacity: pressed ? 0.75 : 1 })}
                  >
                    <Text style={{ fontSize: r.iconSize ?? r.size / 2, color: r.color ?? '#FFFFFF' }}>{r.icon}</Text>
                  </Pressable>
                );
              }
              const look = buttonLook(b);
              return (
                <Pressable
                  key={i}
                  testID={'alert-button-' + i}
                  onPress={() => finishAlert(alert.id, b)}
                  style={({ pressed }: { pressed: boolean }) => ({
                    paddingVertical: 11,
                    paddingHorizontal: 18,
                    borderRadius: 12,
                    minWidth: 96,
                    borderWidth: 1.5,
                    borderColor: look.border,
                    backgroundColor: look.bg,
                    opacity: pressed ? 0.75 : 1,
                  })}
                >
                  <Text numberOfLines={2} style={{ fontSize: 15, fontWeight: look.weight, color: look.color, textAlign: 'center' }}>
                    {b.text ?? t('menu.ok')}
                  </Text>
                </Pressable>
              );
            })}
          </View>
        </ScrollView>
      </View>
    </View>
  );
}

/** Mounted once by the root layout; holds the keyboard while alerts wait. */
export function AlertHost() {
  const queue = useAlertQueue();
  const first = queue[0] ?? null;
  const busy = !!first;
  useEffect(() => {
    if (!busy || typeof window === 'undefined') return;
    window.addEventListener('keydown', alertKeyDown, true);
    return () => window.removeEventListener('keydown', alertKeyDown, true);
  }, [busy]);
  if (!first) return null;
  // Fades in as a transparent layer over the whole page.
  return <AlertLayer alert={first} />;
}
