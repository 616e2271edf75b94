// The add-new menu of home and the shell's header: cores, drawers, folders, lists, tasks, ready-made.
import type { StoreValue } from '../../store/store';
import { go, openNewTask, openSheet } from './bits';
import * as ops from './ops';

export function openAddNewMenu(st: StoreValue): void {
  openSheet({
    title: st.t('x148e.addNew'),
    rows: [
      { label: st.t('x149a.newCore'), glyph: 'core', onPress: () => ops.newCore(st) },
      { label: st.t('x148e.newCabinet'), glyph: 'cabinet', onPress: () => ops.newCabinet(st) },
      { label: st.t('x148e.newGroup'), glyph: 'group', onPress: () => ops.newFolder(st) },
      { label: st.t('x148e.newList'), glyph: 'list', onPress: () => ops.newList(st) },
      { label: st.t('x148e.newTask'), glyph: 'task', onPress: () => openNewTask() },
      { label: st.t('ready.title'), glyph: 'group', onPress: () => go('/ready') },
    ],
  });
}

