export { parse, fillProjectKits, purgeReset, localBackup, PROJECT_KIT_LISTS, RESET_BACKUP_MS, type ParseDeps } from './parse';
export { runListSteps, isInboxList } from './listSteps';
export { removeFolders } from './removeFolders';
export {
  BACKUP_KEY,
  NAME_CLEANUP_FLAG,
  cleanAutoNames,
  copyName,
  idTime,
  runNameCleanupOnce,
  stripNumber,
  stripPrefix,
  type BackupStore,
  type NameChange,
} from './cleanNames';
export {
  LIST_REPEAT_CUTOFF,
  OLD_MINE_NAMES,
  READY_REPAIRS,
  fillFinanceModes,
  fixOldMineNames,
  folderFinanceMode,
  removeOldListAnchors,
  runReadyRepairs,
  type ReadyRepair,
} from './repairs';
export { ReadyRepairsHost } from './ReadyRepairsHost';
export { installTextsAndMigrations } from './install';
