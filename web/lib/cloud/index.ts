// The cloud client: the same names as the modular calls the interface makes,
// so another back end can stand behind them.
export * from './app';
export * from './auth';
export * from './documents';
export * from './storage';
export * from './functions';
