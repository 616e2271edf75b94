// Shares and invitations: documents in the cloud, share records in the state.
export * from './records';
export * from './links';
export * from './me';
export * from './cloud';
export * from './actions';
export * from './scopes';
export * from './install';
export * from './guard';
export * from './attach';
export * from './nested';
export * from './reconcile';
