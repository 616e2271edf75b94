// "Add documents" of an accounting core: a real file chooser under a button,
// so the system picker opens on the user's own click; the documents go to the
// core's general list, where the bookkeeping logic queues them for reading.
import { createElement } from 'react';
import { Text, View } from 'react-native';
import { hoverTip, useKitShade } from '../../kit';
import { addFiles, fromDomFile } from '../../files/add';
import { reportAdd } from './reportAdd';
import { sharedListBlocked } from '../cardActions';
import { showAlert } from '../../alerts/queue';
import type { FilePlace } from '../../files/types';
import { useStore } from '../../store/store';
import { useAccount } from '../../router/account';
import { Btn } from '../../places/ui/bits';
import { filesBlocked } from '../../files/ui/guest';

export const DOC_TYPES = 'application/pdf,image/jpeg,image/png';

export function AddDocsButton({ place }: { place: FilePlace }) {
  const st = useStore();
  const shade = useKitShade();
  const account = useAccount();
  const label = st.t('x17acctui.addDocs');
  const onChange = (e: { target: HTMLInputElement }) => {
    const input = e.target;
    const files = [...(input.files ?? [])].map(fromDomFile);
    input.value = '';
    if (!files.length) return;
    if (sharedListBlocked(st.state, place.list)) {
      showAlert(st.t('x17files.sharedListTitle'), st.t('x17files.sharedListBody'), [{ text: st.t('menu.ok') }]);
      return;
    }
    const placeOf = (c: { place?: FilePlace }) => {
      const list = c.place ? st.state.categories.find((l) => l.id === c.place!.list) : undefined;
      return list ? st.categoryName(list) : st.t('x134a.files');
    };
    void addFiles(files, place).then((r) => reportAdd(st.t, r, (text) => st.notify(text, 'document-outline', 2500), placeOf));
  };
  if (!account || account.isAnonymous) return <Btn label={label} text={label} glyph="add" onPress={() => filesBlocked(st.t, account)} />;
  return (
    <View {...hoverTip(label)} style={{ alignSelf: 'flex-start', borderRadius: 10, backgroundColor: shade.main, paddingVertical: 8, paddingHorizontal: 14, position: 'relative', overflow: 'hidden' }}>
      <Text aria-hidden style={{ fontSize: 15, fontWeight: '700', color: shade.text }}>{label}</Text>
      {createElement('input', {
        type: 'file',
        multiple: true,
        accept: DOC_TYPES,
        'aria-label': label,
        title: label,
        onChange,
        style: { position: 'absolute', inset: 0, opacity: 0, cursor: 'pointer', width: '100%', height: '100%' },
      })}
    </View>
  );
}
