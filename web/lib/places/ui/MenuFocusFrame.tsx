// In a wide window, a drawer or folder focused in the tab's side menu takes the
// place of the tab's own content, with a bar that closes it.
import type { ReactNode } from 'react';
import { View } from 'react-native';
import { useStore } from '../../store/store';
import type { Tab } from '../../wide/constants';
import { useMenuFocus, useWide } from '../../wide/hooks';
import { clearMenuFocus, closeNodeTo, splitNodeKey } from '../../wide/nav';
import { Btn } from './bits';
import { CabinetRow, GroupRow } from './rows';

export function MenuFocusFrame({ tab, children }: { tab: Tab; children?: ReactNode }) {
  const st = useStore();
  const wide = useWide();
  const focus = useMenuFocus(tab);
  const node = focus ? splitNodeKey(focus) : null;
  const k = node?.kind === 'cabinet' ? st.state.cabinets.find((x) => x.id === node.id) : undefined;
  const g = node?.kind === 'group' ? st.state.groups.find((x) => x.id === node.id) : undefined;
  if (!wide || (!k && !g)) return <>{children}</>;
  const close = () => {
    clearMenuFocus(tab);
    closeNodeTo(tab);
  };
  return (
    <View style={{ gap: 6 }}>
      <Btn label={st.t('task.close')} text={st.t('task.close')} glyph="close" onPress={close} />
      {k ? <CabinetRow cabinet={k} o={{ expand: true, startOpen: true }} /> : null}
      {g ? <GroupRow group={g} o={{ expand: true, startOpen: true }} /> : null}
    </View>
  );
}
