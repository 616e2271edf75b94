// The organizer operations in one place for screens and the store wiring.
export * from './common';
export * from './hierarchy';
export * from './lists';
export * from './tasks';
export * from './smartCards';
export * from './finance';
export * from './journal';
export { stateProblems } from './invariants';
