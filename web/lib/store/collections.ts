/** The record collections of the state document, in the order undo merges and sync cuts them. */
export const STATE_COLLECTIONS = [
  'categories',
  'groups',
  'cabinets',
  'contactGroups',
  'entries',
  'folders',
  'tasks',
  'trash',
  'suppliers',
  'journal',
  'cores',
] as const;
export type StateCollection = (typeof STATE_COLLECTIONS)[number];
