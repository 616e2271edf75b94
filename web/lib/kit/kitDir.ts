// Row direction for kit pieces without a store: the interface language against the page's dir.
import { useMemo, useSyncExternalStore } from 'react';
import { useI18n } from '../i18n';
import { dirFor, platformRtl, type Dir } from '../theme/dir';

function subscribeDir(fn: () => void): () => void {
  if (typeof MutationObserver === 'undefined' || typeof document === 'undefined') return () => {};
  const mo = new MutationObserver(fn);
  mo.observe(document.documentElement, { attributes: true, attributeFilter: ['dir'] });
  return () => mo.disconnect();
}

export function useKitDir(): Dir {
  const { rtl } = useI18n();
  const platform = useSyncExternalStore(subscribeDir, platformRtl, platformRtl);
  return useMemo(() => dirFor(rtl, platform), [rtl, platform]);
}
