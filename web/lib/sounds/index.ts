// Interface sounds: the ding, the wheel tick and the notification tunes.
export * from './player';
export { useDing, useNotifySound, useTick } from './useDing';
