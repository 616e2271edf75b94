// Header icons that jump between the three instant places (Instant Memo,
// Instant Files, the Instant Folder), leaving out the one on screen.
import { useStore } from '../../store/store';
import { nav } from '../../wide/nav';
import { Btn } from './bits';

export type InstantPlace = 'memo' | 'files' | 'field';

export interface InstantTarget {
  place: InstantPlace;
  label: string;
  glyph: string;
  href: string;
}

/** The other two places; Instant Memo only while the inbox exists. */
export function instantTargets(current: InstantPlace, inboxId: string | undefined, t: (k: string) => string): InstantTarget[] {
  const all: InstantTarget[] = [
    { place: 'memo', label: t('x148e.toMemo'), glyph: 'instant', href: inboxId ? '/category/' + inboxId : '' },
    { place: 'files', label: t('x148e.toFiles'), glyph: 'files', href: '/instantfiles' },
    { place: 'field', label: t('x148e.toField'), glyph: 'folderInstant', href: '/instantfield' },
  ];
  return all.filter((x) => x.place !== current && x.href);
}

export function useInstantSwitch(current: InstantPlace, colour = '#1F2937') {
  const st = useStore();
  const inbox = st.state.categories.find((l) => l.isInbox);
  return instantTargets(current, inbox?.id, st.t).map((x) => <Btn key={x.place} label={x.label} glyph={x.glyph} color={colour} onPress={() => nav.push(x.href)} />);
}
