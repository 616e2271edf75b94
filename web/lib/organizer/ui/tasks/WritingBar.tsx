// The bar on top of a task list where new tasks are typed.
import { useRef, useState } from 'react';
import { Text, View } from 'react-native';
import { TextInput } from '../rn';
import { MAX_WORDS } from '../../../store/initial';
import { useStore } from '../../../store/store';
import { INK } from '../../../theme/palette';
import { addTask, addTaskWithDue, cleanTitle, countWords } from '../../tasks';
import { openWhen } from '../../../reminders/editorRequests';
import { Btn, Glyph, TextBtn } from '../plain';
import { playSound } from '../sounds';
import { DictationButton, type DictationControl } from './DictationButton';
import { TaskTitleInput } from './TaskTitleInput';
import { SupplierPicker } from './SupplierChoice';
import { supplierName } from '../../../suppliers';
import { byId } from '../../common';
import { isPurchaseList } from '../../listTypes';

export const WORDS_SHOWN_FROM = 270;

/** The typed text is kept only while it stays within the word limit. */
export function acceptText(prev: string, next: string): string {
  return countWords(next) > MAX_WORDS ? prev : next;
}

export interface WritingBarProps {
  listId: string;
  cardId?: string | null;
  inbox?: boolean;
  placeholder?: string;
  slogan?: string;
  recurring?: boolean;
  supplierId?: string | null;
  onAdded?: (id: string) => void;
}

export function WritingBar({ listId, cardId, inbox, placeholder, slogan, recurring, supplierId: givenSupplier }: WritingBarProps) {
  const { t, update, state } = useStore();
  // Tasks written in a purchase list may name their supplier before they are added.
  const list = byId(state.categories, listId);
  const purchase = !!list && isPurchaseList(list) && !cardId;
  const [chosenSupplier, setChosenSupplier] = useState<string | null>(null);
  const [choosing, setChoosing] = useState(false);
  const supplierId = givenSupplier ?? (purchase ? chosenSupplier : null);
  const [text, setText] = useState('');
  const [title, setTitle] = useState('');
  const [voice, setVoice] = useState(false);
  const dictation = useRef<DictationControl | null>(null);
  const words = countWords(text);
  const can = !!text.trim() || !!cleanTitle(title);
  const addText = (body: string) => {
    if (!body.trim() && !cleanTitle(title)) return;
    playSound('create');
    update((s) => addTask(s, listId, body, cardId, supplierId, title));
    setText('');
    setTitle('');
  };
  // While dictating, the final text is what gets added.
  const add = () => (voice && dictation.current ? dictation.current.finish(addText) : addText(text));
  const cancel = () => {
    dictation.current?.cancel();
    setText('');
    setTitle('');
  };
  const bell = () => {
    if (!can) return;
    const first = cleanTitle(title) || text.trim().split('\n')[0];
    const [txt, ttl] = [text, title];
    openWhen({
      title: first,
      onSave: (due, saved) => {
        playSound('create');
        update((s) => addTaskWithDue(s, listId, txt, due, { keys: saved.keys, custom: saved.custom }, cardId, supplierId, ttl));
        setText('');
        setTitle('');
      },
    });
  };
  const ph = inbox ? t('inboxHero.placeholder') : placeholder || t('category.addPlaceholder');
  return (
    <View style={{ backgroundColor: INK.card, borderRadius: 16, borderWidth: 1, borderColor: '#E3E3E3', padding: 10, gap: 6 }}>
      <TextInput
        aria-label={ph}
        title={ph}
        placeholder={ph}
        multiline
        value={text}
        onChangeText={(v) => setText((p) => acceptText(p, v))}
        onKeyPress={(e) => {
          const ne = e.nativeEvent as unknown as { key: string; shiftKey?: boolean };
          if (ne.key === 'Enter' && ne.shiftKey) {
            (e as unknown as { preventDefault?: () => void }).preventDefault?.();
            add();
          }
        }}
        style={{ minHeight: 56, fontSize: 16, color: INK.primary, padding: 6 } as never}
      />
      {words >= WORDS_SHOWN_FROM ? (
        <Text role="status" style={{ fontSize: 12, color: words >= MAX_WORDS ? INK.danger : INK.placeholder }}>
          {t('category.words', { count: words })}
        </Text>
      ) : slogan ? (
        <Text style={{ fontSize: 12, color: INK.placeholder }}>{slogan}</Text>
      ) : null}
      {purchase ? (
        <View style={{ alignItems: 'flex-start' }}>
          <TextBtn label={chosenSupplier && supplierName(state, chosenSupplier) ? t('suppliers.chosen', { name: supplierName(state, chosenSupplier) }) : t('suppliers.chooseTitle')} onPress={() => setChoosing((x) => !x)} />
          {choosing ? (
            <SupplierPicker
              value={chosenSupplier}
              onChoose={(id) => {
                setChosenSupplier(id);
                setChoosing(false);
              }}
            />
          ) : null}
        </View>
      ) : null}
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
        <View style={{ flex: 1 }}>
          <TaskTitleInput value={title} onChange={setTitle} onShiftEnter={add} />
        </View>
        {recurring ? (
          <Glyph name="repeat" color="#5BA4E6" />
        ) : (
          <Btn label={t('alerts.bell')} disabled={!can} onPress={bell} style={{ width: 38, height: 38, borderRadius: 11, backgroundColor: '#5BA4E6' }}>
            <Glyph name="notifications" color="#FFFFFF" size={20} />
          </Btn>
        )}
        <DictationButton value={text} onText={(v) => setText((p) => acceptText(p, v))} onActive={setVoice} ctl={dictation} />
        <Btn label={t('task.cancel')} disabled={!text && !title && !voice} onPress={cancel} style={{ width: 34, height: 34 }}>
          <Glyph name="close" />
        </Btn>
        <Btn label={t('category.add')} disabled={!can && !voice} onPress={add} style={{ width: 38, height: 38, borderRadius: 11, backgroundColor: '#9BE3B0' }}>
          <Text style={{ fontSize: 22, color: '#14532D', fontWeight: '700' }}>{'\u2713'}</Text>
        </Btn>
      </View>
    </View>
  );
}
