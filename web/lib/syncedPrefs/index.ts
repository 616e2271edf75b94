export * from './registry';
export { startPrefsBridge, type PrefsStore } from './bridge';
