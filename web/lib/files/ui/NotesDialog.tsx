// Notes on a document: shared by every placement of the same document.
import { useState } from 'react';
import { ScrollView, Text, TextInput, View } from 'react-native';
import { Btn } from '../../places/ui/bits';
import { useAccount } from '../../router/account';
import { useStore } from '../../store/store';
import { formatDate } from '../../i18n/format';
import { NOTE_MAX, addNote, fileNotes, trashNote } from '../notes';
import { cardTitle } from '../queries';
import { setFiles } from '../store';
import { useFiles } from '../useFiles';
import { Dialog } from './Dialog';

let seq = 0;
const noteId = () => 'n_' + Date.now().toString(36) + (seq++).toString(36);

export function NotesDialog({ cardId, onClose }: { cardId: string; onClose: () => void }) {
  const st = useStore();
  const account = useAccount();
  const files = useFiles();
  const card = files.cards[cardId];
  const [text, setText] = useState('');
  if (!card) return null;
  const notes = fileNotes(files, cardId);
  const add = () => {
    if (!text.trim()) return;
    setFiles((s) => addNote(s, cardId, text, noteId(), new Date().toISOString(), account?.uid));
    setText('');
  };
  return (
    <Dialog title={st.t('x17files.notes') + ': ' + cardTitle(card)} onClose={onClose}>
      <TextInput
        multiline
        value={text}
        onChangeText={(v: string) => setText(v.slice(0, NOTE_MAX))}
        placeholder={st.t('x17files.notePh')}
        aria-label={st.t('x17files.notePh')}
        style={{ minHeight: 80, borderWidth: 1, borderColor: '#D1D5DB', borderRadius: 10, padding: 10, fontSize: 15 }}
      />
      <Btn label={st.t('x17files.noteAdd')} text={st.t('x17files.noteAdd')} bg="#7A0F2E" color="#FFFFFF" disabled={!text.trim()} onPress={add} />
      <ScrollView style={{ maxHeight: 320 }} contentContainerStyle={{ gap: 6 }}>
        {notes.map(({ card: c, note }) => (
          <View key={note.id} role="listitem" style={{ flexDirection: 'row', gap: 8, alignItems: 'flex-start', backgroundColor: '#F9FAFB', borderRadius: 10, padding: 8 }}>
            <View style={{ flex: 1, gap: 2 }}>
              <Text selectable style={{ fontSize: 15, color: '#111827' }}>{note.text}</Text>
              <Text style={{ fontSize: 12, color: '#6B7280' }}>{formatDate(st.lang, new Date(note.editedAt ?? note.at))}</Text>
            </View>
            <Btn small glyph="trash" label={st.t('x17files.noteDelete')} onPress={() => setFiles((s) => trashNote(s, c.id, note.id, new Date().toISOString()))} />
          </View>
        ))}
      </ScrollView>
    </Dialog>
  );
}
