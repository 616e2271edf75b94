// The settings screen's open sections.
import { useEffect, useMemo, useState } from 'react';
import { OPEN_SCROLL_MS, isSettingsSection, openAtStart, sectionDomId, toggleSection, type SectionsState, type SettingsSection } from '../sections';

/** The open sections; the one named by `named` is opened and, a moment later, scrolled to. */
export function useOpenSections(named: string | undefined): SectionsState {
  const [open, setOpen] = useState<Set<SettingsSection>>(() => openAtStart(named));
  useEffect(() => {
    if (!isSettingsSection(named)) return undefined;
    setOpen((o) => (o.has(named) ? o : new Set([...o, named])));
    const id = setTimeout(() => document.getElementById(sectionDomId(named))?.scrollIntoView({ block: 'start' }), OPEN_SCROLL_MS);
    return () => clearTimeout(id);
  }, [named]);
  return useMemo(() => ({ isOpen: (k) => open.has(k), toggle: (k) => setOpen((o) => toggleSection(o, k)) }), [open]);
}

