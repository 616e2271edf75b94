// Notes on a document: shared by every placement of the same document.
import { useState } from 'react';
import { ScrollView, Text, TextInput, View } from 'react-native';
import { Btn } from '../../places/ui/bits';
import { useAccount } from '../../router/account';
import { useStore } from '../../store/store';
import { formatDate } from '../../i18n/format';
import { NOTE_MAX, NOTES_MAX, addNote, editNote, fileNotes, liveNotes, restoreNote, trashNote } from '../notes';
import { newFileId } from '../identity';
import { showAlert } from '../../alerts/queue';
import { cardTitle } from '../queries';
import { setFiles } from '../store';
import { useFiles } from '../useFiles';
import { Dialog } from './Dialog';

const noteId = () => 'n_' + newFileId();

export function NotesDialog({ cardId, onClose }: { cardId: string; onClose: () => void }) {
  const st = useStore();
  const account = useAccount();
  const files = useFiles();
  const card = files.cards[cardId];
  const [text, setText] = useState('');
  // The note being edited (its card and id), and the last one moved to the notes trash, for its undo.
  const [editing, setEditing] = useState<{ cardId: string; id: string } | null>(null);
  const [trashed, setTrashed] = useState<{ cardId: string; id: string } | null>(null);
  if (!card) return null;
  const notes = fileNotes(files, cardId);
  const add = () => {
    if (!text.trim()) return;
    if (editing) {
      setFiles((s) => editNote(s, editing.cardId, editing.id, text, new Date().toISOString()));
      setEditing(null);
      setText('');
      return;
    }
    if (liveNotes(card).length >= NOTES_MAX) {
      showAlert(st.t('x17files.notes'), st.t('x17files.notesFull', { n: NOTES_MAX }), [{ text: st.t('menu.ok') }]);
      return;
    }
    setFiles((s) => addNote(s, cardId, text, noteId(), new Date().toISOString(), account?.uid));
    setText('');
  };
  const saveLabel = st.t(editing ? 'x17files.noteSave' : 'x17files.noteAdd');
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
      <View style={{ flexDirection: 'row', gap: 8, flexWrap: 'wrap' }}>
        <Btn label={saveLabel} text={saveLabel} bg="#7A0F2E" color="#FFFFFF" disabled={!text.trim()} onPress={add} />
        {editing ? <Btn label={st.t('menu.cancel')} text={st.t('menu.cancel')} onPress={() => (setEditing(null), setText(''))} /> : null}
        {trashed && !editing ? (
          <Btn
            label={st.t('x17files.noteUndo')}
            text={st.t('x17files.noteUndo')}
            onPress={() => {
              setFiles((s) => restoreNote(s, trashed.cardId, trashed.id));
              setTrashed(null);
            }}
          />
        ) : null}
      </View>
      <ScrollView style={{ maxHeight: 320 }} contentContainerStyle={{ gap: 6 }}>
        {notes.map(({ card: c, note }) => (
          <View key={note.id} role="listitem" style={{ flexDirection: 'row', gap: 8, alignItems: 'flex-start', backgroundColor: '#F9FAFB', borderRadius: 10, padding: 8 }}>
            <View style={{ flex: 1, gap: 2 }}>
              <Text selectable style={{ fontSize: 15, color: '#111827' }}>{note.text}</Text>
              <Text style={{ fontSize: 12, color: '#6B7280' }}>{formatDate(st.lang, new Date(note.editedAt ?? note.at))}</Text>
            </View>
            <Btn small text={st.t('x17files.noteEdit')} label={st.t('x17files.noteEdit')} onPress={() => (setEditing({ cardId: c.id, id: note.id }), setText(note.text))} />
            <Btn
              small
              glyph="trash"
              label={st.t('x17files.noteDelete')}
              onPress={() => {
                setFiles((s) => trashNote(s, c.id, note.id, new Date().toISOString()));
                setTrashed({ cardId: c.id, id: note.id });
                if (editing?.id === note.id) (setEditing(null), setText(''));
              }}
            />
          </View>
        ))}
      </ScrollView>
    </Dialog>
  );
}
