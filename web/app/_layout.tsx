// The root layout: wraps every screen, keeps the interface-wide hosts mounted
// and shows the recovery page when a screen fails.
import { useEffect, useLayoutEffect, useRef, useState, useSyncExternalStore, type ComponentType } from 'react';
import { Outlet, useLocation } from 'react-router';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { SafeAreaProvider } from 'react-native-safe-area-context';
import { AppStoreProvider, getPageStore, useStore } from '../lib/store/store';
import { clearUndo, setUndoNavigator, setUndoPath, type WideLocation as UndoWide } from '../lib/store/undo';
import { useAccount } from '../lib/router/account';
import {
  HOST_SLOTS,
  LATE_HOST_SLOTS,
  checkFlashHost,
  getRecorders,
  hostFor,
  hostsVersion,
  runShellHooks,
  subscribeHosts,
  type HostSlot,
} from '../lib/router/hosts';
import { PortalHost } from '../lib/router/portal';
import { RootTouch, TapCapture } from '../lib/router/rootTouch';
import type { ErrorBoundaryProps } from '../lib/router/boundary';
import { applyPageDirection } from '../lib/theme/dir';
import { i18n } from '../lib/i18n';
import { setKitAppColor } from '../lib/kit/appShade';
import { useWide } from '../lib/wide/hooks';
import { nav, resetWideView, restoreWideLocation, wideLocation, type WideLocation } from '../lib/wide/nav';
import { syncWide } from '../lib/wide/state';
import { removeLaunchFrame } from '../lib/kit/frame/launchFrame';

export { setPortal, PortalHost } from '../lib/router/portal';

/** No demonstration mode in this system. */
export const DEMO = false;

const STACK_LIMIT = 1500;

/** The recovery page shown in place of a screen that failed while drawing. */
export function ErrorBoundary({ error, retry }: ErrorBoundaryProps) {
  const store = getPageStore();
  // When the layout itself failed the store is not loaded yet: load it for the user's language.
  useSyncExternalStore(store.subscribe, store.getSnapshot, store.getSnapshot);
  useEffect(() => {
    void store.start();
  }, [store]);
  const t = (k: string) => store.t(k);
  const label = t('frame.tryAgain');
  // Also drawn when the layout itself failed, before the page direction is set.
  const dir = store.getSnapshot().rtl ? 'rtl' : 'ltr';
  return (
    <ScrollView dir={dir} style={{ flex: 1, backgroundColor: '#FFFFFF' }} contentContainerStyle={{ padding: 24, paddingTop: 80, gap: 12 }}>
      <Text role="heading" style={{ fontSize: 20, fontWeight: '700', color: '#111111' }}>
        {t('frame.somethingWrong')}
      </Text>
      <Text selectable dataSet={{ tlSelect: "1" }} style={{ color: '#8B0000', fontSize: 15 }}>
        {error?.message ?? String(error)}
      </Text>
      <Text selectable dataSet={{ tlSelect: "1" }} style={{ color: '#777777', fontSize: 11 }}>
        {String(error?.stack ?? '').slice(0, STACK_LIMIT)}
      </Text>
      <Pressable
        onPress={retry}
        accessibilityRole="button"
        aria-label={label}
        title={label}
        style={{ alignSelf: 'flex-start', backgroundColor: '#222222', borderRadius: 8, paddingVertical: 10, paddingHorizontal: 18 }}
      >
        <Text style={{ color: '#FFFFFF', fontSize: 15, fontWeight: '600' }}>{label}</Text>
      </Pressable>
    </ScrollView>
  );
}

// Nothing but text inputs can be selected: pages read as an application, not a document.
const SELECT_CSS =
  '*:not(input):not(textarea):not([data-tl-select]){-webkit-user-select:none!important;user-select:none!important}' +
  'input,textarea,[data-tl-select],[data-tl-select] *{-webkit-user-select:text!important;user-select:text!important}';

function useNoSelectStyle(): void {
  useEffect(() => {
    const el = document.createElement('style');
    el.setAttribute('data-tl', 'no-select');
    el.textContent = SELECT_CSS;
    document.head.appendChild(el);
    return () => el.remove();
  }, []);
}

function useHostsVersion(): number {
  return useSyncExternalStore(subscribeHosts, hostsVersion, hostsVersion);
}

// Once the first screen has been painted the idle services mount; after that, at once.
let firstFramePainted = false;
const IDLE_FALLBACK_MS = 300;

function useFirstFramePainted(): boolean {
  const [painted, setPainted] = useState(firstFramePainted);
  useEffect(() => {
    if (painted) return;
    let later: ReturnType<typeof setTimeout> | undefined;
    const done = () => {
      firstFramePainted = true;
      removeLaunchFrame();
      setPainted(true);
    };
    // The frame after the next one: the first screen is on screen by then.
    const frame = requestAnimationFrame(() => {
      later = setTimeout(done, 0);
    });
    // A window that draws no frames (hidden, minimised) still starts its services.
    const fallback = setTimeout(done, IDLE_FALLBACK_MS);
    return () => {
      cancelAnimationFrame(frame);
      if (later) clearTimeout(later);
      clearTimeout(fallback);
    };
  }, [painted]);
  return painted;
}

function Slots({ slots, signedIn, account }: { slots: readonly HostSlot[]; signedIn: boolean; account: unknown }) {
  const painted = useFirstFramePainted();
  return (
    <>
      {slots.map((s) => {
        const Host = hostFor(s.name);
        if (!Host) return null;
        if (s.idle && !painted) return null;
        if (s.when === 'signedIn' && !signedIn) return null;
        if (s.when === 'notSignedIn' && signedIn) return null;
        const extra = s.name === 'appLock' ? { account, signedIn } : s.name === 'accountGate' ? { loading: account === undefined } : {};
        return <Host key={s.name} {...(s.forApp ? { forApp: true } : {})} {...extra} />;
      })}
    </>
  );
}

function Recorders() {
  return (
    <>
      {getRecorders().map((R: ComponentType, i) => (
        <R key={i} />
      ))}
    </>
  );
}

const OVERLAY = { position: 'absolute', left: 0, top: 0, right: 0, bottom: 0 } as const;

function ReadyShell({ account }: { account: unknown }) {
  const { rtl, lang, doneFlash, clearFlash, fullState, appColor } = useStore();
  const location = useLocation();
  const wide = useWide();
  syncWide(wide);
  useHostsVersion();
  useNoSelectStyle();

  useLayoutEffect(() => applyPageDirection(rtl, lang), [rtl, lang]);
  // Components outside the store's reach translate through the page-wide texts.
  const gender = fullState.settings?.gender;
  useLayoutEffect(() => i18n.applySettings({ language: lang, gender }), [lang, gender]);
  useLayoutEffect(() => setKitAppColor(appColor), [appColor]);

  const path = location.pathname + location.search;
  useEffect(() => setUndoPath(path), [path]);

  useEffect(() => {
    setUndoNavigator({
      wide: () => wideLocation() as UndoWide | null,
      restoreWide: (loc) => restoreWideLocation(loc as unknown as WideLocation),
      navigate: (p) => nav.navigate(p),
    });
    runShellHooks('storeReady');
    return () => setUndoNavigator(null);
  }, []);

  const signedIn = !!account && typeof account === 'object';
  const Flash = checkFlashHost();
  return (
    <View style={{ flex: 1 }}>
      <TapCapture>
        <RootTouch>
          <Recorders />
          {/* Nothing of the program is drawn until an account (a guest at least) is in; the gate covers it. */}
          {signedIn && <Outlet />}
        </RootTouch>
      </TapCapture>
      <View style={OVERLAY} pointerEvents="box-none">
        <Slots slots={HOST_SLOTS} signedIn={signedIn} account={account} />
        {Flash && doneFlash && <Flash key={String(doneFlash.id)} flash={doneFlash as never} onEnd={clearFlash} />}
        <PortalHost />
        <Slots slots={LATE_HOST_SLOTS} signedIn={signedIn} account={account} />
      </View>
    </View>
  );
}

export function Shell() {
  const { ready } = useStore();
  const account = useAccount();
  const prev = useRef<unknown>(undefined);

  useEffect(() => {
    const was = prev.current;
    prev.current = account;
    if (account === null) {
      // Signing out leaves nothing of the last account's place behind, all at once.
      resetWideView();
      clearUndo();
      runShellHooks('signedOut');
    } else if (account && typeof account === "object" && account !== was) {
      runShellHooks('signedIn');
    }
  }, [account]);

  if (!ready) return null;
  return <ReadyShell account={account} />;
}

export default function RootLayout() {
  return (
    <SafeAreaProvider>
      <AppStoreProvider>
        <Shell />
      </AppStoreProvider>
    </SafeAreaProvider>
  );
}
