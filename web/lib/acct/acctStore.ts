// Bookkeeping data outside the state document, in one import: the ledger
// (shards on the device and in the cloud folder) and the per-user side data.
export * from './ledger';
export * from './ledgerFs';
export * from './side';
