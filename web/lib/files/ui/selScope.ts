// The selection scope of document tiles (one scope is selected at a time).
export const FILES_SCOPE = 'files';
