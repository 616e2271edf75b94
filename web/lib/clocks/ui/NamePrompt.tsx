// Asks for a countdown's name.
import { NameDialog } from '../../kit';
import { useStore } from '../../store/store';
import { MAX_NAME } from '../model';

export function NamePrompt({ title, initial, onSave, onClose }: { title: string; initial: string; onSave: (name: string) => void; onClose: () => void }) {
  const { t } = useStore();
  return (
    <NameDialog
      visible
      title={title}
      placeholder={title}
      initial={initial}
      confirmLabel={t('clock.save')}
      maxLength={MAX_NAME}
      onClose={onClose}
      onConfirm={(name) => {
        onClose();
        if (name.trim()) onSave(name.trim());
      }}
    />
  );
}
