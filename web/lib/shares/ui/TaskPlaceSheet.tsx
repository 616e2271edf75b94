// Before joining a shared task: which of my lists it goes into on this device.
import { useMemo, useState } from 'react';
import { Text } from 'react-native';
import { OptionRow, OptionsSheet, SectionLabel, useKitDir } from '../../kit';
import { cabinetOf, groupOf } from '../../organizer/hierarchy';
import { viewOnlyListIds } from '../../organizer/install';
import { visibleCategories } from '../../organizer/lists';
import { isSingleCard } from '../../organizer/listTypes';
import { INBOX_ID } from '../../store/initial';
import { useStore } from '../../store/store';
import type { AppState } from '../../store/types';
import { INK } from '../../theme/palette';
import { isTaskWrapper } from '../records';

/** The lists a shared task may go into: the inbox and my visible lists I may write in. */
export function placeLists(state: AppState): string[] {
  const ro = viewOnlyListIds(state);
  return visibleCategories(state)
    .filter((l) => !l.archivedAt && !ro.has(l.id) && !isSingleCard(l) && !isTaskWrapper(l))
    .map((l) => l.id);
}

/** The place stored for a shared task before the join, so the first copy lands there. */
export function withTaskPlace(state: AppState, shareId: string, listId: string): AppState {
  const old = state.settings.taskPlace;
  const place = old && typeof old === 'object' && !Array.isArray(old) ? (old as Record<string, string>) : {};
  return { ...state, settings: { ...state.settings, taskPlace: { ...place, [shareId]: listId } } };
}

export function TaskPlaceSheet({ title, onJoin, onCancel, initial }: { title: string; initial?: string; onJoin: (listId: string) => void; onCancel: () => void }) {
  const { t, state, lang, categoryName, groupName, cabinetTitle } = useStore();
  const dir = useKitDir();
  const ids = placeLists(state);
  const inbox = ids.find((id) => id === INBOX_ID || state.categories.find((c) => c.id === id)?.isInbox) ?? ids[0];
  const [chosen, setChosen] = useState<string | undefined>(initial && ids.includes(initial) ? initial : inbox);
  const [all, setAll] = useState(false);
  const rows = useMemo(() => {
    const coll = new Intl.Collator(lang);
    return ids
      .map((id) => state.categories.find((c) => c.id === id)!)
      .map((l) => {
        const g = groupOf(state, l.id);
        const k = g ? cabinetOf(state, g.id) : undefined;
        return { l, name: categoryName(l), path: [k ? cabinetTitle(k) : '', g ? groupName(g) : ''].filter(Boolean).join(' \u203A ') };
      })
      .sort((a, b) => (a.l.isInbox ? -1 : b.l.isInbox ? 1 : coll.compare(a.name, b.name)));
  }, [state, lang, ids.join(), categoryName, groupName, cabinetTitle]); // eslint-disable-line react-hooks/exhaustive-deps
  const chosenRow = rows.find((r) => r.l.id === chosen);
  return (
    <OptionsSheet visible title={t('taskx.placeTitle')} onClose={onCancel}>
      <Text style={{ fontSize: 16, fontWeight: '700', color: INK.primary, ...dir.text }}>{title}</Text>
      <Text style={{ fontSize: 13, color: INK.secondary, ...dir.text }}>{t('taskx.placeHint')}</Text>
      {chosenRow && !all ? <OptionRow icon="list" selected label={chosenRow.path ? `${chosenRow.name} · ${chosenRow.path}` : chosenRow.name} onPress={() => setAll((x) => !x)} /> : null}
      <OptionRow icon="albums-outline" label={t('taskx.chooseList')} expanded={all} onPress={() => setAll((x) => !x)} />
      {all ? <SectionLabel>{t('taskx.listsAlpha')}</SectionLabel> : null}
      {all
        ? rows.map(({ l, name, path }) => (
            <OptionRow key={l.id} selected={l.id === chosen} label={path ? `${name} · ${path}` : name} onPress={() => { setChosen(l.id); setAll(false); }} />
          ))
        : null}
      <OptionRow icon="people" label={t('share.join')} disabled={!chosen} onPress={() => chosen && onJoin(chosen)} />
      <OptionRow icon="close" label={t('menu.cancel')} onPress={onCancel} />
    </OptionsSheet>
  );
}
