// Asks for a name (a countdown's): a field, Save and Cancel.
import { useState } from 'react';
import { TextInput } from './rn';
import { useStore } from '../../store/store';
import { MAX_NAME } from '../model';
import { Overlay, TextButton } from './Overlay';

export function NamePrompt({ title, initial, onSave, onClose }: { title: string; initial: string; onSave: (name: string) => void; onClose: () => void }) {
  const { t } = useStore();
  const [name, setName] = useState(initial);
  const save = () => {
    if (!name.trim()) return;
    onClose();
    onSave(name.trim());
  };
  return (
    <Overlay
      title={title}
      onClose={onClose}
      footer={
        <>
          <TextButton label={t('clock.cancel')} onPress={onClose} />
          <TextButton label={t('clock.save')} onPress={save} primary disabled={!name.trim()} />
        </>
      }
    >
      <TextInput
        value={name}
        onChangeText={setName}
        maxLength={MAX_NAME}
        autoFocus
        aria-label={title}
        placeholder={title}
        onSubmitEditing={save}
        style={{ fontSize: 16, borderWidth: 1, borderColor: '#C9D0DC', borderRadius: 10, paddingHorizontal: 12, paddingVertical: 10 }}
      />
    </Overlay>
  );
}
