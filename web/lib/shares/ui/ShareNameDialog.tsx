// Asks for the name other members will see, before a first share or join.
import { NameDialog } from '../../kit';
import { useStore } from '../../store/store';

export const SHARE_NAME_MAX = 30;

export function ShareNameDialog({ visible, onSaved, onCancel }: { visible: boolean; onSaved: (name: string) => void; onCancel: () => void }) {
  const st = useStore();
  return (
    <NameDialog
      visible={visible}
      title={st.t('share.needNameTitle')}
      initial={(st.state.settings.name ?? '').slice(0, SHARE_NAME_MAX)}
      maxLength={SHARE_NAME_MAX}
      confirmLabel={st.t('share.needNameSave')}
      onConfirm={(name) => {
        const n = name.trim();
        st.updateSettings({ name: n });
        onSaved(n);
      }}
      onClose={onCancel}
    />
  );
}
