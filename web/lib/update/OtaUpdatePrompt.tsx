// Confirms every page start to the host 1.5 s after the store is ready, so
// an installed interface bundle is kept at the next start.
import { useEffect } from 'react';
import { useStore } from '../store/store';
import { READY_REPORT_MS } from './quota';
import { reportReady } from './client';

export function OtaUpdatePrompt({ report = reportReady }: { report?: () => void }) {
  const { ready } = useStore();
  useEffect(() => {
    if (!ready) return;
    const id = setTimeout(report, READY_REPORT_MS);
    return () => clearTimeout(id);
  }, [ready, report]);
  return null;
}
