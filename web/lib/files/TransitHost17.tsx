// Per account: receives documents sent to this user's address and cleans up
// this user's finished sends.
import { useEffect } from 'react';
import { CLEANUP_EVERY_MS, cleanupTransits, listenIncoming, memberMatches } from './transit';
import { setPendingShares } from './ui/IncomingOffers';

export function TransitHost17({ uid }: { uid: string }) {
  useEffect(() => {
    let stop: (() => void) | null = null;
    let gone = false;
    // The member identity may lag behind the account for a moment.
    const tryStart = () => {
      if (gone || stop) return;
      if (!memberMatches()) return void setTimeout(tryStart, 1000);
      stop = listenIncoming(setPendingShares);
      void cleanupTransits();
    };
    tryStart();
    const every = setInterval(() => void cleanupTransits(), CLEANUP_EVERY_MS);
    return () => {
      gone = true;
      clearInterval(every);
      stop?.();
      setPendingShares([]);
    };
  }, [uid]);
  return null;
}
