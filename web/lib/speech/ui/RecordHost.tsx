// Hosts the voice-recording popup.
import { useEffect, useState } from 'react';
import { claimHost, closeVoiceMemo, useVoiceMemoOpen } from '../memoRequests';
import { VoiceMemoSheet } from './VoiceMemoSheet';

export function RecordHost() {
  const open = useVoiceMemoOpen();
  const [first, setFirst] = useState(false);
  useEffect(() => {
    const c = claimHost();
    setFirst(c.first);
    return c.release;
  }, []);
  if (!first) return null;
  return <VoiceMemoSheet visible={open} onClose={closeVoiceMemo} />;
}
