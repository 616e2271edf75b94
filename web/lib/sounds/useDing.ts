// The ding and the tick as the user set them (and only when sounds are on).
import { useCallback } from 'react';
import { useStore } from '../store/store';
import { playDing, playTick } from './player';

export function useDing(): () => void {
  const { soundsOn, dingSound } = useStore().fullState.settings;
  return useCallback(() => {
    if (soundsOn !== false) playDing(dingSound);
  }, [soundsOn, dingSound]);
}

/** Where a notice asks for "the notification sound" in the page, the ding plays. */
export const useNotifySound = useDing;

export function useTick(): () => void {
  const { soundsOn } = useStore().fullState.settings;
  return useCallback(() => {
    if (soundsOn !== false) playTick();
  }, [soundsOn]);
}
