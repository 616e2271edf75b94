export * from './registry';
export { startPrefsBridge, type PrefsStore } from './bridge';
export { SyncedPrefsHost } from './host';
