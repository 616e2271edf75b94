// The same two list rows in the list menus that the places draw.
import { addMenuRows } from '../../../places/ui/menuExtras';
import { openSheet } from '../../../places/ui/bits';
import { byId } from '../../common';
import { isSingleCard } from '../../listTypes';
import { askMoveSingle, hideInKitFolder, kitFolderOf, singleMoveTargets, singleTypeName, targetLabel } from './listPlaceRows';

const rowsFor: Parameters<typeof addMenuRows>[0] = (st, kind, id) => {
    if (kind !== 'list') return [];
    const list = byId(st.state.categories, id);
    if (!list) return [];
    const rows = [];
    if (isSingleCard(list)) {
      const label = st.t('single.moveInto', { list: singleTypeName(st.t, list) });
      rows.push({
        label,
        glyph: 'list',
        onPress: () => {
          const targets = singleMoveTargets(st.state, list);
          openSheet({
            title: label,
            info: targets.length ? undefined : st.t('single.none', { list: singleTypeName(st.t, list) }),
            rows: targets.map((l) => ({ label: targetLabel(st, l), onPress: () => askMoveSingle(st, list, l, 0) })),
          });
        },
      });
    }
    if (kitFolderOf(st.state, list)) rows.push({ label: st.t('groups.hideHere'), glyph: 'close', onPress: () => hideInKitFolder(st, list) });
    return rows;
};

export function addPlacesListRows(): void {
  addMenuRows(rowsFor);
}
