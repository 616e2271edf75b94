// "Add documents" of an accounting core: a real file chooser under a button,
// so the system picker opens on the user's own click; the documents go to the
// core's general list, where the bookkeeping logic queues them for reading.
import { createElement } from 'react';
import { Text, View } from 'react-native';
import { hoverTip, useKitShade } from '../../kit';
import { addFiles, fromDomFile } from '../../files/add';
import { showAddReport } from '../../files/ui/addReport';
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
    void addFiles(files, place).then((r) => showAddReport(st.t, r, (text) => st.notify(text, 'document-outline', 2500)));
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
