// The menu of a list: add, pin, History, star, colour, folder, folding a single-card
// list into a list, hiding a kit list, reminder, duplicate, archive, delete, rename.
import { useState } from 'react';
import { View } from 'react-native';
import { blockAlert } from '../../../alerts/cannotDo';
import { showAlert } from '../../../alerts/queue';
import { hideRecentList, starItem } from '../../../favourites';
import { archiveItem } from '../../../reminders/recurringLists';
import { useStore } from '../../../store/store';
import type { Category } from '../../../store/types';
import { ColorChoice } from '../../../kit/ColorPicker';
import { COLOR_KEYS, GRADIENT_KEYS } from '../../../theme/palette';
import { trashList } from '../../../trash';
import { byId, ITEM } from '../../common';
import { groupOf, groupsSorted, moveBlock, moveToGroup, setPinnedInGroup } from '../../hierarchy';
import { copyName, duplicateList, renameCategory, renameCategoryFull, setCategoryColor } from '../../lists';
import { isContactList, isSingleCard, requiresCategory } from '../../listTypes';
import { listAnchorOf, openTasks } from '../../tasks';
import { alertsOnPatch } from '../../../reminders/answers';
import { openWhen } from '../../../reminders/editorRequests';
import { canListOnDay, setListReminder } from '../../../reminders/recurringLists';
import { nextWholeHour } from '../../../reminders/routine';
import { stamp } from '../../../reminders/stamps';
import { openListRepeat } from '../../../reminders/taskEditors';
import { viewOnlyListIds } from '../../install';
import { NameDialog } from '../../../kit/NameDialog';
import { Btn, Note, SheetRow } from '../plain';
import { HomePinRow } from '../HomePinRow';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { isFocused, openInnerCreate, setCardFocus } from '../requests';
import { shadeMain } from '../shade';
import { playSound } from '../sounds';
import { ListIconChooser } from './ListIconChooser';
import { askMoveSingle, hideInKitFolder, kitFolderOf, singleMoveTargets, singleTypeName, targetLabel } from './listPlaceRows';
import { listNameVerdict, VERDICT_TEXT } from './nameRules';
import { MAX_NAME_CHARS } from '../../../store/names';

export const ROW_DELAY = 400;
export const PINS_MAX = 10;

export function cannotDeleteBuiltin(t: (k: string) => string): void {
  setTimeout(() => showAlert(t('menu.cannotDelete'), t('menu.cannotDeleteBody'), [{ text: t('menu.ok') }]), ROW_DELAY);
}

export interface ListMenuProps {
  category: Category;
  onClose: () => void;
  onDeleted?: () => void;
  /** Opened from the home favourites: the pin row pins it there. */
  onHomeFav?: boolean;
  /** Opened from History: a row takes it out of the history. */
  onRecent?: boolean;
}

export function ListMenu({ category, onClose, onDeleted, onHomeFav, onRecent }: ListMenuProps) {
  const st = useStore();
  const { t, state, update, updateSettings, notify, categoryName, listTitle, groupName, folderName, listNameInGroups, listNameTaken } = st;
  const [section, setSection] = useState<'move' | 'color' | 'single' | null>(null);
  const [renaming, setRenaming] = useState(false);
  const [choosingIcon, setChoosingIcon] = useState(false);
  const list = byId(state.categories, category.id) ?? category;
  const inbox = !!list.isInbox;
  const viewOnly = viewOnlyListIds(state).has(list.id);
  const typed = !inbox && requiresCategory(list);
  const name = categoryName(list);
  const folder = groupOf(state, list.id);
  // Closes the sheet and opens what replaces it a moment later, in this menu's place.
  const [hidden, setHidden] = useState(false);
  const swap = (fn: () => void) => {
    setHidden(true);
    setTimeout(fn, ROW_DELAY);
  };
  const later = (fn: () => void) => {
    onClose();
    setTimeout(fn, ROW_DELAY);
  };
  const cards = state.folders.filter((f) => f.categoryId === list.id && !f.archivedAt).length;
  const total = openTasks(state, list.id).length + cards;

  const rows = [];
  if (!isSingleCard(list) && !viewOnly && !list.recurring) {
    rows.push(<SheetRow key="addTask" label={t('x166a.addTask')} icon="add" onPress={() => later(() => openInnerCreate({ kind: 'task', listId: list.id }))} />);
    if (inbox || isContactList(list)) rows.push(<SheetRow key="addCard" label={t('x166a.addSmartCard')} icon="person-add" onPress={() => later(() => openInnerCreate({ kind: 'smart', listId: list.id }))} />);
  }
  const focused = isFocused('list', list.id);
  rows.push(<SheetRow key="focus" label={focused ? t('x166a.unfocus') : t('x166a.focus')} icon={focused ? 'expand-outline' : 'contract-outline'} onPress={() => later(() => setCardFocus(focused ? null : { kind: 'list', id: list.id }))} />);
  rows.push(<Note key="total">{t('menu.itemsTotal', { count: total })}</Note>);
  if (typed) rows.push(<Note key="typed">{t('listTypes.builtinOf', { type: t('defaultCategories.' + list.defaultKey) })}</Note>);
  if (onHomeFav || (list.starred && !folder)) {
    rows.push(<HomePinRow key="pin" itemKey={ITEM.list(list.id)} onClose={onClose} />);
  } else if (folder && !folder.archivedAt) {
    const pinned = (folder.pinIds ?? []).includes(list.id);
    rows.push(
      <SheetRow key="pin" label={pinned ? t('recent.unpin') : t('groups.pinHere')} icon="pin"
        onPress={() => {
          onClose();
          if (!pinned && (folder.pinIds ?? []).length >= PINS_MAX) notify(t('groups.pinFull', { max: PINS_MAX }), 'pin');
          else update((s) => setPinnedInGroup(s, folder.id, list.id, !pinned));
        }} />,
    );
  }
  if (onRecent)
    rows.push(
      <SheetRow key="recent" label={t('recent.remove')} icon="time-outline"
        onPress={() => {
          onClose();
          update((s) => hideRecentList(s, list.id));
        }} />,
    );
  rows.push(
    <SheetRow
      key="star"
      label={list.starred ? t('starred.unstar') : t('starred.star')}
      icon={list.starred ? 'star' : 'star-outline'}
      onPress={() => {
        onClose();
        const r = starItem(state, ITEM.list(list.id), !list.starred);
        if (r.refusal) notify(t(r.refusal.message, r.refusal.params as Record<string, string>));
        else update(() => r.state);
      }}
    />,
  );
  const dupRow = (
    <SheetRow
      key="dup"
      label={t('menu.duplicate')}
      icon="copy-outline"
      onPress={() => {
        onClose();
        update((s) => duplicateList(s, list.id, copyName(name), (c) => folderName(c), (g) => g.name).state);
        playSound('create');
      }}
    />
  );
  const archiveRow = (
    <SheetRow
      key="arch"
      label={t('menu.archive')}
      icon="archive-outline"
      onPress={() => {
        onClose();
        update((s) => archiveItem(s, 'list', list.id).state);
        notify(t('x109c.archived'));
        onDeleted?.();
      }}
    />
  );
  const deleteRow = (
    <SheetRow
      key="del"
      label={typed ? t('menu.removeUse') : t('menu.deleteList')}
      icon="trash-outline"
      tone="danger"
      onPress={() => {
        if (inbox) {
          onClose();
          cannotDeleteBuiltin(t);
          return;
        }
        later(() =>
          showAlert(typed ? t('menu.removeUseNamed', { name }) : t('menu.deleteNamed', { name }), typed ? t('menu.confirmRemoveUse') : t('menu.confirmDeleteList'), [
            { text: t('menu.cancel'), style: 'cancel' },
            {
              text: typed ? t('menu.removeUseConfirm') : t('menu.delete'),
              style: 'destructive',
              onPress: () => {
                update((s) => trashList(s, list.id, name));
                notify(t('trash.moved'));
                onDeleted?.();
              },
            },
          ]),
        );
      }}
    />
  );
  if (viewOnly) {
    rows.push(<Note key="vo">{t('share.viewOnly')}</Note>, dupRow, archiveRow);
  } else if (inbox) {
    rows.push(dupRow, deleteRow);
  } else {
    rows.push(<SheetRow key="color" label={t('menu.color')} icon="color-palette-outline" onPress={() => setSection((x) => (x === 'color' ? null : 'color'))} />);
    if (section === 'color')
      rows.push(
        <View key="colors" style={{ paddingHorizontal: 8 }}>
          <ColorChoice
            value={list.color || state.settings.background}
            rows={[GRADIENT_KEYS, COLOR_KEYS]}
            onSave={(k) => {
              // The app's own colour is no colour of the list's.
              update((s) => setCategoryColor(s, list.id, k === state.settings.background ? undefined : k));
              setSection(null);
            }}
          />
        </View>,
      );
    rows.push(<SheetRow key="icon" label={t('x167a.changeIcon')} icon="grid-outline" onPress={() => swap(() => setChoosingIcon(true))} />);
    rows.push(<Note key="inGroup">{folder ? t('groups.inGroup', { name: groupName(folder) }) : t('groups.inNone')}</Note>);
    rows.push(<SheetRow key="moveTo" label={t('groups.moveTo')} icon="folder-outline" onPress={() => setSection((x) => (x === 'move' ? null : 'move'))} />);
    if (section === 'move')
      for (const g of groupsSorted(state).filter((g) => !g.archivedAt && !(g.listIds ?? []).includes(list.id)))
        rows.push(
          <View key={'g' + g.id} style={{ paddingStart: 16 }}>
            <SheetRow
              label={groupName(g)}
              onPress={() => {
                onClose();
                const r = moveBlock(state, list.id, g.id);
                if (r) blockAlert(t as never, r.reason, { type: t('defaultCategories.' + (list.defaultKey ?? '')), ...(r.params as object) } as never, ROW_DELAY);
                else {
                  update((s) => moveToGroup(s, list.id, g.id));
                  playSound('create');
                }
              }}
            />
          </View>,
        );
    if (isSingleCard(list)) {
      const typeName = singleTypeName(t, list);
      rows.push(<SheetRow key="single" label={t('single.moveInto', { list: typeName })} icon="enter-outline" onPress={() => setSection((x) => (x === 'single' ? null : 'single'))} />);
      if (section === 'single') {
        const targets = singleMoveTargets(state, list);
        if (!targets.length) rows.push(<Note key="singleNone">{t('single.none', { list: typeName })}</Note>);
        for (const l of targets)
          rows.push(
            <View key={'s' + l.id} style={{ paddingStart: 16 }}>
              <SheetRow label={targetLabel(st, l)} onPress={() => (onClose(), askMoveSingle(st, list, l, ROW_DELAY))} />
            </View>,
          );
      }
    }
    if (kitFolderOf(state, list))
      rows.push(<SheetRow key="hideHere" label={t('groups.hideHere')} icon="eye-off-outline" onPress={() => (onClose(), hideInKitFolder(st, list))} />);
    const anchor = listAnchorOf(state, list.id);
    if (list.recurring)
      rows.push(
        <SheetRow key="repeat" label={t('repeat.editAlerts')} icon="recurring"
          onPress={() => {
            onClose();
            openListRepeat(list.id, anchor?.text || name, anchor?.repeat as never, ROW_DELAY);
          }} />,
      );
    else if (!typed && canListOnDay(state, list.id))
      rows.push(
        <SheetRow key="remind" label={anchor?.due ? t('x164b.editReminder') : t('x164b.addReminder')} icon="notifications-outline"
          onPress={() => {
            onClose();
            const on = alertsOnPatch(state.settings);
            if (on) updateSettings(on);
            openWhen(
              {
                title: name,
                due: anchor?.due ?? stamp(nextWholeHour(new Date())),
                keys: Array.isArray(anchor?.alertKeys) ? anchor.alertKeys : typeof anchor?.alertKeys === 'string' ? anchor.alertKeys.split(',').filter(Boolean) : undefined,
                custom: (anchor?.alertCustom ?? []).filter((c): c is string => typeof c === 'string'),
                onSave: (due, saved) => update((s) => setListReminder(s, list.id, name, due, { keys: saved.keys, custom: saved.custom })),
              },
              ROW_DELAY,
            );
          }} />,
      );
    rows.push(dupRow, archiveRow, deleteRow);
  }

  const renameVerdict = (v: string) => {
    const folderIds = folder ? [folder.id] : [];
    return listNameVerdict(v, { current: name, inSameFolders: (n) => listNameInGroups(n, folderIds, list.id), usedElsewhere: (n) => listNameTaken(n, list.id), lengthFree: isSingleCard(list) });
  };
  const renameSave = (v: string) => {
    if (renameVerdict(v) === 'same') return;
    update((s) => (typed ? renameCategoryFull(s, list.id, v) : renameCategory(s, list.id, v)));
    onClose();
  };

  if (choosingIcon) return <ListIconChooser category={list} onClose={onClose} />;
  if (hidden) return null;
  if (renaming)
    return (
      <NameDialog
        visible
        title={t('menu.renameTitle')}
        placeholder={t('x96.shortName')}
        initial={name}
        maxLength={isSingleCard(list) ? 200 : MAX_NAME_CHARS}
        confirmLabel={t('menu.save')}
        validate={(v) => {
          const key = VERDICT_TEXT[renameVerdict(v)];
          return key ? t(key) : null;
        }}
        taken={(v) => renameVerdict(v) === 'duplicate'}
        onConfirm={renameSave}
        onClose={() => setRenaming(false)}
      />
    );

  return (
    <OptionsSheet
      visible
      title={listTitle(list)}
      onClose={onClose}
      headerExtra={!viewOnly ? <Btn label={t('extra.change')} disabled={inbox} onPress={() => setRenaming(true)} style={{ paddingHorizontal: 10, height: 32, borderRadius: 8, backgroundColor: '#F2F2F2' }} /> : null}
    >
      {inbox ? <Note>{t('menu.inboxFixed')}</Note> : null}
      {rows}
    </OptionsSheet>
  );
}
