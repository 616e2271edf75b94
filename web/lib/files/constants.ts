// Limits and fixed names of Instant Files.

/** Largest file kept (100 MiB). */
export const MAX_FILE_BYTES_17 = 104_857_600;
/** Largest file sent by e-mail (10 MiB). */
export const SHARE_ONE_MAX_BYTES = 10_485_760;
export const SHARE_ONE_MAX = SHARE_ONE_MAX_BYTES;
/** Most files sent at once. */
export const SEND_MAX_FILES = 10;
export const SEND_MAX = SEND_MAX_FILES;
export const TITLE_MAX = 70;
export const SUBJECT_MAX = 80;
export const SUBJECT_WORDS = 10;
export const MAX_SCAN_PAGES = 50;
/** The PDF mark must lie wholly within this many leading bytes. */
export const PDF_HEAD_BYTES = 1024;
/** Cloud document key prefixes. */
export const CARD_PREFIX = 'fcard~';
export const BLOB_PREFIX = 'fblob~';
export const MIME: Readonly<Record<string, string>> = { pdf: 'application/pdf' };
export const FILE_TRASH_DAYS = 30;
/** File bytes are not kept in cloud storage (only transit uploads for e-mail). */
export const TL_FILE_CLOUD = false;
/** Card records synchronise through the cloud items. */
export const TL_FILE_META = true;
/** Most sends remembered on a card. */
export const SENT_KEEP = 100;
/** Longest recipient name remembered for a send. */
export const SENT_NAME_MAX = 60;
/** Local key of an account's files index. */
export const FILES_KEY_PREFIX = 'tallora.files.v1:';
export const filesKey = (uid: string): string => FILES_KEY_PREFIX + uid;
/** Delay of a save after the last change. */
export const FILES_SAVE_DELAY = 400;
