// Scanned documents: scanning itself is done by the phone app on this host.
import { showAlert } from '../../alerts/queue';
import { Btn, Empty, PlaceScreen } from '../../places/ui/bits';
import { useStore } from '../../store/store';
import { notOnDevice, scans } from '../queries';
import { useFiles } from '../useFiles';
import { FileCardTile } from './FileCardTile';
import { View } from 'react-native';

export function ScannerScreen() {
  const st = useStore();
  const files = useFiles();
  const list = scans(files);
  return (
    <PlaceScreen
      back
      title={st.t('places.scanner')}
      info={st.t('x150f.scannerInfo')}
      buttons={<Btn label={st.t('x150f.scan')} glyph="scanner" onPress={() => showAlert(st.t('places.scanner'), st.t('x150f.scannerComputer'), [{ text: st.t('x98.gotIt') }])} />}
    >
      <View role="list" aria-label={st.t('places.scanner')} style={{ gap: 6 }}>
        {list.map((c) => <FileCardTile key={c.id} card={c} missing={notOnDevice(files, c)} />)}
      </View>
      {list.length ? null : <Empty text={st.t('x150f.noScans')} />}
    </PlaceScreen>
  );
}
