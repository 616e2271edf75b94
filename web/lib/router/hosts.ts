// The services the root layout keeps mounted over every screen. Each slot is
// filled by the module that owns the host; the layout draws the slots in this
// order, later ones above earlier ones.
import type { ComponentType } from 'react';

export type HostWhen = 'always' | 'signedIn' | 'notSignedIn';

export interface HostSlot {
  name: string;
  when: HostWhen;
  /** Per-account hosts are told that they run for the application. */
  forApp?: boolean;
  /** A service that draws nothing at start: mounted once the first screen is painted. */
  idle?: boolean;
}

export const HOST_SLOTS: readonly HostSlot[] = [
  { name: 'hoverTips', when: 'always' },
  { name: 'dragLabel', when: 'always' },
  { name: 'firstRunName', when: 'signedIn' },
  { name: 'accountGate', when: 'notSignedIn' },
  { name: 'alertResponder', when: 'signedIn', idle: true },
  { name: 'listAlertsAdopt', when: 'always', idle: true },
  { name: 'countdownNotifier', when: 'signedIn', idle: true },
  { name: 'alarmPopup', when: 'signedIn' },
  { name: 'eventReminders', when: 'always', idle: true },
  { name: 'financeMigration', when: 'always' },
  { name: 'wrapMigration', when: 'always' },
  { name: 'deviceCheck', when: 'signedIn', idle: true },
  { name: 'restoredNotice', when: 'signedIn' },
  { name: 'appUpdatePrompt', when: 'always' },
  { name: 'bundleConfirm', when: 'always' },
  { name: 'placeCards', when: 'signedIn' },
  { name: 'linkHandler', when: 'always', idle: true },
  { name: 'syncProvider', when: 'always', idle: true },
  { name: 'clockData', when: 'always', idle: true },
  { name: 'instantFiles', when: 'always', idle: true },
  { name: 'cloudFolderDialogs', when: 'signedIn', forApp: true },
  { name: 'filesHost', when: 'signedIn', forApp: true, idle: true },
  { name: 'bookkeepingHost', when: 'signedIn', forApp: true, idle: true },
  { name: 'recognitionHost', when: 'signedIn', forApp: true, idle: true },
  { name: 'dailyBookPopups', when: 'signedIn', forApp: true },
  { name: 'tips', when: 'signedIn' },
  { name: 'record', when: 'signedIn', idle: true },
];

/** Drawn after the portal host. */
export const LATE_HOST_SLOTS: readonly HostSlot[] = [
  { name: 'noticeToast', when: 'always' },
  { name: 'appLock', when: 'always' },
  { name: 'itemOps', when: 'always' },
  { name: 'itemMenu', when: 'always' },
  { name: 'alertLayer', when: 'always' },
  { name: 'flashPopups', when: 'always' },
  { name: 'shareDialog', when: 'signedIn' },
  { name: 'listShareReconciler', when: 'always', idle: true },
  { name: 'cabinetShareReconciler', when: 'always', idle: true },
];

export interface HostProps {
  forApp?: boolean;
  /** The current account (given to the lock screen). */
  account?: unknown;
  signedIn?: boolean;
  /** The gate: the account is not known yet. */
  loading?: boolean;
}

export interface CheckFlashProps {
  flash: { id: string | number; [k: string]: unknown };
  onEnd: () => void;
}

const hosts = new Map<string, ComponentType<HostProps>>();
let checkFlash: ComponentType<CheckFlashProps> | null = null;
const listeners = new Set<() => void>();
let version = 0;

function emit(): void {
  version++;
  for (const fn of [...listeners]) fn();
}

export function registerHost(name: string, host: ComponentType<HostProps> | null): void {
  if (![...HOST_SLOTS, ...LATE_HOST_SLOTS].some((s) => s.name === name)) throw new Error('unknown host slot ' + name);
  if (host) hosts.set(name, host);
  else hosts.delete(name);
  emit();
}

export function registerCheckFlash(host: ComponentType<CheckFlashProps> | null): void {
  checkFlash = host;
  emit();
}

export function hostFor(name: string): ComponentType<HostProps> | null {
  return hosts.get(name) ?? null;
}
export function checkFlashHost(): ComponentType<CheckFlashProps> | null {
  return checkFlash;
}
export function subscribeHosts(fn: () => void): () => void {
  listeners.add(fn);
  return () => {
    listeners.delete(fn);
  };
}
export function hostsVersion(): number {
  return version;
}

// ---- things the layout runs rather than draws

export type ShellHookKind = 'signedIn' | 'signedOut' | 'storeReady' | 'zoomKeys';
const hooks: Record<ShellHookKind, Set<() => void>> = {
  signedIn: new Set(),
  signedOut: new Set(),
  storeReady: new Set(),
  zoomKeys: new Set(),
};

/** signedIn / signedOut run when the account changes, storeReady once the store is loaded, zoomKeys at mount. */
export function addShellHook(kind: ShellHookKind, fn: () => void): () => void {
  hooks[kind].add(fn);
  return () => {
    hooks[kind].delete(fn);
  };
}

export function runShellHooks(kind: ShellHookKind): void {
  for (const fn of [...hooks[kind]]) {
    try {
      fn();
    } catch (e) {
      console.error(e);
    }
  }
}

/** Components that run on every render of the layout (recorders); they draw nothing. */
const recorders = new Set<ComponentType>();
export function addRecorder(c: ComponentType): () => void {
  recorders.add(c);
  emit();
  return () => {
    recorders.delete(c);
    emit();
  };
}
export function getRecorders(): ComponentType[] {
  return [...recorders];
}
