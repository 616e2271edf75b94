// A card's journal: write, edit and delete dated notes about the patient.
import { useState } from 'react';
import { Pressable, ScrollView, Text, View } from 'react-native';
import { Icon } from '../../kit/icons';
import { byId } from '../../organizer/common';
import { addJournal, deleteJournal, journalInput, journalOf, updateJournal } from '../../organizer/journal';
import { countWords } from '../../organizer/tasks';
import { playDoneDing } from '../../reminders/ui/doneDing';
import { ACCENT, Btn, INK, LINE, MUTED } from '../../reminders/ui/parts';
import { TextInput } from '../../reminders/ui/rn';
import { SheetFrame } from '../../reminders/ui/SheetFrame';
import { newId } from '../../store/ids';
import { useStore } from '../../store/store';
import { stampText } from './DiaryScreen';

export function CardJournalScreen({ id }: { id: string }) {
  const { state, t, lang, update, store, folderName } = useStore();
  const [text, setText] = useState('');
  const [editing, setEditing] = useState<string | null>(null);
  const [asking, setAsking] = useState<string | null>(null);
  const card = byId(state.folders, id);
  const list = card ? byId(state.categories, card.categoryId) : undefined;
  if (!card || !list)
    return (
      <View style={{ flex: 1, minHeight: '100vh', alignItems: 'center', justifyContent: 'center' }}>
        <Text style={{ fontSize: 16, color: MUTED }}>{t('diary.notFound')}</Text>
      </View>
    );
  const entries = journalOf(state, id);
  const save = () => {
    if (!text.trim()) return;
    if (editing) update((s) => updateJournal(s, editing, text));
    else {
      playDoneDing(store.getState().settings as Record<string, unknown>);
      update((s) => addJournal(s, newId(), id, text));
    }
    setText('');
    setEditing(null);
  };
  return (
    <View style={{ flex: 1, minHeight: '100vh', backgroundColor: '#F5F6F8' }}>
      <View style={{ paddingHorizontal: 16, paddingTop: 16, paddingBottom: 8 }}>
        <Text role="heading" aria-level={1} style={{ fontSize: 22, fontWeight: '700', color: INK }}>
          {t('diary.patientTitle')}
        </Text>
        <Text style={{ fontSize: 15, color: MUTED }}>{folderName(card)}</Text>
      </View>
      <ScrollView style={{ flex: 1 }} contentContainerStyle={{ padding: 16, gap: 10 }}>
        <View style={{ backgroundColor: '#FFFFFF', borderRadius: 12, padding: 12, gap: 8 }}>
          <TextInput
            aria-label={t('diary.patientWrite')}
            placeholder={t('diary.patientWrite')}
            title={t('diary.patientWrite')}
            value={text}
            multiline
            onChangeText={(v: string) => setText((p) => journalInput(p, v))}
            style={{ minHeight: 100, borderWidth: 1, borderColor: LINE, borderRadius: 10, padding: 10, fontSize: 16, color: INK }}
          />
          <Text style={{ fontSize: 12, color: MUTED }}>{t('diary.words', { count: countWords(text) })}</Text>
          <View style={{ flexDirection: 'row', gap: 8, justifyContent: 'flex-end' }}>
            {editing ? (
              <Btn
                label={t('diary.cancel')}
                onPress={() => {
                  setEditing(null);
                  setText('');
                }}
              />
            ) : null}
            <Btn label={editing ? t('diary.updateShort') : t('diary.add')} kind="primary" disabled={!text.trim()} onPress={save} />
          </View>
        </View>
        {entries.map((e) => (
          <View key={e.id} style={{ backgroundColor: '#FFFFFF', borderRadius: 12, padding: 12, gap: 4 }}>
            <View style={{ flexDirection: 'row', alignItems: 'center', gap: 6 }}>
              <Text style={{ flex: 1, fontSize: 12, color: MUTED }}>
                {stampText(e.createdAt, lang) + (e.updatedAt && e.updatedAt !== e.createdAt ? `  ·  ${t('diary.editedMark')}` : '')}
              </Text>
              <Pressable onPress={() => { setEditing(e.id); setText(e.text ?? ''); }} accessibilityRole="button" aria-label={t('diary.edit')} title={t('diary.edit')} style={{ padding: 4 }}>
                <Icon name="pencil-outline" size={16} color={ACCENT} />
              </Pressable>
              <Pressable onPress={() => setAsking(e.id)} accessibilityRole="button" aria-label={t('diary.delete')} title={t('diary.delete')} style={{ padding: 4 }}>
                <Icon name="trash-outline" size={16} color="#D14343" />
              </Pressable>
            </View>
            <Text style={{ fontSize: 15, color: INK }}>{e.text}</Text>
          </View>
        ))}
      </ScrollView>
      {asking ? (
        <SheetFrame
          center
          title={t('diary.deleteAsk')}
          closeLabel={t('diary.close')}
          onClose={() => setAsking(null)}
          footer={
            <>
              <Btn label={t('diary.cancel')} onPress={() => setAsking(null)} />
              <Btn
                label={t('diary.delete')}
                kind="danger"
                onPress={() => {
                  const gone = asking;
                  setAsking(null);
                  update((s) => deleteJournal(s, gone));
                }}
              />
            </>
          }
        >
          <Text style={{ fontSize: 15, color: INK }}>{t('diary.deleteBody')}</Text>
        </SheetFrame>
      ) : null}
    </View>
  );
}
