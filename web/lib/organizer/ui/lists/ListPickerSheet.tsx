// Chooses a target list: the inbox and the visible lists by name, each with its place.
import { useMemo } from 'react';
import { useStore } from '../../../store/store';
import type { Category } from '../../../store/types';
import { cabinetOf, groupOf } from '../../hierarchy';
import { viewOnlyListIds } from '../../install';
import { visibleCategories } from '../../lists';
import { isSingleCard } from '../../listTypes';
import { Note, SheetRow } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';

export function ListPickerSheet({ title, heading, hint, exceptId, allow, onPick, onClose }: { title: string; heading?: string; hint?: string; exceptId?: string; allow?: (l: Category) => boolean; onPick: (listId: string) => void; onClose: () => void }) {
  const { t, state, lang, categoryName, groupName, cabinetTitle } = useStore();
  const lists = useMemo(() => {
    const ro = viewOnlyListIds(state);
    const coll = new Intl.Collator(lang);
    return visibleCategories(state)
      .filter((l) => !l.archivedAt && l.id !== exceptId && !ro.has(l.id) && !isSingleCard(l) && (!allow || allow(l)))
      .map((l) => {
        const g = groupOf(state, l.id);
        const k = g ? cabinetOf(state, g.id) : undefined;
        return { l, name: categoryName(l), path: [k ? cabinetTitle(k) : '', g ? groupName(g) : ''].filter(Boolean).join(' \u203A ') };
      })
      .sort((a, b) => (a.l.isInbox ? -1 : b.l.isInbox ? 1 : coll.compare(a.name, b.name)));
  }, [state, lang, exceptId, allow, categoryName, groupName, cabinetTitle]);
  return (
    <OptionsSheet visible title={title} onClose={onClose}>
      <Note>{heading ?? t('taskx.placeTitle')}</Note>
      {hint ? <Note>{hint}</Note> : null}
      {lists.map(({ l, name, path }) => (
        <SheetRow key={l.id} label={name} note={path} onPress={() => onPick(l.id)} />
      ))}
    </OptionsSheet>
  );
}
