// The settings screen's open sections.
import { useEffect, useMemo, useState } from 'react';
import { OPEN_SCROLL_MS, isSettingsSection, openAtStart, sectionDomId, toggleSection, type SectionsState, type SettingsSection } from '../sections';

// The open sections of the last visit, brought back with its unsaved working copy.
let lastOpen: Set<SettingsSection> | null = null;

/** The open sections; the one named by `named` is opened and, a moment later, scrolled to.
 * With `restore` the sections open on the last visit are open again. */
export function useOpenSections(named: string | undefined, restore = false): SectionsState {
  const [open, setOpen] = useState<Set<SettingsSection>>(() =>
    restore && lastOpen ? new Set([...lastOpen, ...(isSettingsSection(named) ? [named] : [])]) : openAtStart(named));
  useEffect(() => {
    lastOpen = open;
  }, [open]);
  useEffect(() => {
    if (!isSettingsSection(named)) return undefined;
    setOpen((o) => (o.has(named) ? o : new Set([...o, named])));
    const id = setTimeout(() => document.getElementById(sectionDomId(named))?.scrollIntoView({ block: 'start' }), OPEN_SCROLL_MS);
    return () => clearTimeout(id);
  }, [named]);
  return useMemo(() => ({ isOpen: (k) => open.has(k), toggle: (k) => setOpen((o) => toggleSection(o, k)) }), [open]);
}

