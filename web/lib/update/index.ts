export { UpdateClient, pageUpdates, reportReady, type UpdateKind } from './client';
export { AppUpdatePrompt } from './AppUpdatePrompt';
export { OtaUpdatePrompt } from './OtaUpdatePrompt';
export { UpdateRow } from './UpdateRow';
export * from './quota';
