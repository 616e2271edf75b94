// Shows the current flash popup and closes it after its time.
import React, { useEffect, useSyncExternalStore } from 'react';
import { IntroSheet } from './IntroSheet';
import { currentFlash, endFlash, subscribeFlash } from './flash';

export function FlashPopHost() {
  const flash = useSyncExternalStore(subscribeFlash, currentFlash, currentFlash);
  useEffect(() => {
    if (!flash) return;
    const id = flash.id;
    const timer = setTimeout(() => endFlash(id), flash.ms);
    return () => clearTimeout(timer);
  }, [flash]);
  if (!flash) return null;
  return <IntroSheet visible title={flash.title} body={flash.body} onClose={() => endFlash(flash.id)} />;
}
