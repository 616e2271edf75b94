// One task wherever tasks are listed: tick, star, edit in place, steps, options.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { TextInput } from '../rn';
import { MAX_WORDS } from '../../../store/initial';
import { useStore } from '../../../store/store';
import type { Task } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { byId } from '../../common';
import { countWords, formatDate, setText, setTitle, taskDescription, taskTitle } from '../../tasks';
import { Btn, Glyph, TextBtn } from '../plain';
import { shadeMain } from '../shade';
import { changeDraft, draftToSave, startDraft, undoDraft, type Draft } from './inlineEdit';
import { StepsEditor } from './StepsEditor';
import { TaskTitleInput } from './TaskTitleInput';
import { setEditingTask, setSelectedTask, setSwipeOpen, useEditingTask, useSelectedTask, useSwipeOpen } from './taskState';
import { stepsProgress } from './taskTexts';
import { useTaskTr } from '../../../translate/useTaskTr';
import { SupplierLine, SupplierRows, takesSupplier } from './SupplierChoice';

export const TAP_MS = 250;
export const SWIPE_OPEN = 76;
const REPEAT_BLUE = '#5BA4E6';

export interface TaskCardProps {
  task: Task;
  onToggleDone: (id: string) => void;
  onToggleImportant: (id: string) => void;
  onOpenActions: (id: string) => void;
  onDelete?: (id: string) => void;
  highlighted?: boolean;
  subtitle?: ReactNode;
  readOnly?: boolean;
  /** Marked as one of several picked tasks. */
  picked?: boolean;
  dragging?: boolean;
}

function shiftEnter(e: unknown): boolean {
  const ne = (e as { nativeEvent: { key: string; shiftKey?: boolean } }).nativeEvent;
  return ne.key === 'Enter' && !!ne.shiftKey;
}

export function TaskCard({ task, onToggleDone, onToggleImportant, onOpenActions, onDelete, highlighted, subtitle, readOnly, picked, dragging }: TaskCardProps) {
  const { t, state, update, categoryColor, lang, notify } = useStore();
  const selected = useSelectedTask() === task.id;
  const editingId = useEditingTask();
  const editing = editingId === task.id;
  const swipe = useSwipeOpen() === task.id;
  const [showSteps, setShowSteps] = useState(false);
  const [stepsFocus, setStepsFocus] = useState(false);
  const [expanded, setExpanded] = useState(false);
  const [choosingSupplier, setChoosingSupplier] = useState(false);
  const lastTap = useRef(0);
  const list = byId(state.categories, task.categoryId);
  const repeating = !!task.repeat;
  const stripe = repeating ? REPEAT_BLUE : shadeMain(list ? categoryColor(list) : null);
  // A translation into the app language, where one exists, is shown in place of the original.
  const tr = useTaskTr(task, true, !readOnly);
  const shown = tr.view ? { ...task, title: tr.view.title || undefined, text: tr.view.text } : task;
  const title = taskTitle(shown).replace(/\s+/g, ' ');
  const desc = taskDescription(shown);
  const descShown = !!desc && desc.replace(/\s+/g, ' ').trim() !== title.trim();
  const progress = stepsProgress(task);
  const blocked = () => notify(t('share.viewOnlyBlocked'), undefined, 3000);

  // Draft of the edit in place.
  const [titleDraft, setTitleDraft] = useState('');
  const [draft, setDraft] = useState<Draft>(startDraft(''));
  const draftRef = useRef({ title: '', text: '' });
  draftRef.current = { title: titleDraft, text: draft.text };

  const startEdit = () => {
    if (readOnly || task.done) return;
    setTitleDraft(task.title ?? '');
    setDraft(startDraft(desc));
    setEditingTask(task.id);
  };

  const saveEdit = () => {
    const { title: newTitle, text } = draftRef.current;
    update((s) => {
      let n = s;
      const cur = byId(s.tasks, task.id);
      if (!cur) return s;
      const hadDesc = !!taskDescription(cur);
      if ((newTitle.trim() || undefined) !== (cur.title || undefined) && newTitle.trim()) n = setTitle(n, task.id, newTitle);
      const after = byId(n.tasks, task.id) ?? cur;
      if (after.title && hadDesc && !text.trim()) n = setText(n, task.id, '');
      else {
        const v = draftToSave(taskDescription(after), text);
        if (v !== null) n = setText(n, task.id, v);
      }
      return n;
    });
  };

  // Losing the edit to another card (or a press outside) saves it.
  const wasEditing = useRef(false);
  useEffect(() => {
    if (wasEditing.current && !editing) saveEdit();
    wasEditing.current = editing;
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [editing]);

  const cancelEdit = () => {
    wasEditing.current = false;
    setEditingTask(null);
  };

  const onPress = () => {
    const now = Date.now();
    setSelectedTask(task.id);
    if (swipe) setSwipeOpen(null);
    if (now - lastTap.current < TAP_MS) {
      lastTap.current = 0;
      startEdit();
      return;
    }
    lastTap.current = now;
    if (descShown) setExpanded((x) => !x);
  };

  const checkLabel = task.done ? t('task.markOpen') : t('task.markDone');
  const starLabel = task.important ? t('x111b.favRemove') : t('x111b.favAdd');
  const bg = dragging ? '#FFFFFF' : highlighted ? (selected ? '#FFE98A' : '#FFF4C2') : selected ? '#F3F6FA' : INK.card;

  const body = editing ? (
    <View style={{ flex: 1, gap: 6 }} dataSet={{ taskEdit: '1' }}>
      <TaskTitleInput value={titleDraft} onChange={setTitleDraft} onShiftEnter={() => setEditingTask(null)} />
      <TextInput
        aria-label={t('task.text')}
        title={t('task.text')}
        multiline
        autoFocus
        value={draft.text}
        onChangeText={(v) => {
          if (countWords(v) > MAX_WORDS) return;
          setDraft((d) => changeDraft(d, v, Date.now()));
        }}
        onKeyPress={(e) => {
          if (shiftEnter(e)) {
            (e as unknown as { preventDefault?: () => void }).preventDefault?.();
            setEditingTask(null);
          }
        }}
        style={{ minHeight: 60, borderWidth: 1, borderColor: INK.border, borderRadius: 8, padding: 8, fontSize: 15, color: INK.primary } as never}
      />
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8, flexWrap: 'wrap' }}>
        <Text style={{ flex: 1, fontSize: 12, color: INK.placeholder }}>{t('task.created', { date: formatDate(task.createdAt, lang) })}</Text>
        {takesSupplier(state, task) ? <TextBtn label={t('suppliers.chooseTitle')} onPress={() => setChoosingSupplier((x) => !x)} /> : null}
        <TextBtn label={t('undo.edit')} disabled={!draft.past.length} onPress={() => setDraft(undoDraft)} />
        <TextBtn label={t('task.cancel')} onPress={cancelEdit} />
        <TextBtn label={t('task.save')} tone="primary" onPress={() => setEditingTask(null)} />
      </View>
      {choosingSupplier ? <SupplierRows task={task} onChosen={() => setChoosingSupplier(false)} /> : null}
    </View>
  ) : (
    <Pressable accessibilityRole="button" aria-label={title} dataSet={{ taskPress: "1" }} onPress={onPress} style={{ flex: 1, gap: 2 }}>
      <Text numberOfLines={1} style={{ fontSize: 16, fontWeight: '600', color: task.done ? INK.placeholder : INK.primary, textDecorationLine: task.done ? 'line-through' : 'none' }}>
        {title}
      </Text>
      {descShown ? (
        <Text numberOfLines={expanded ? undefined : 1} style={{ fontSize: 14, color: '#444444' }}>
          {desc}
        </Text>
      ) : null}
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 10, flexWrap: 'wrap' }}>
        <Text style={{ fontSize: 12, color: INK.placeholder }}>{formatDate(task.createdAt, lang)}</Text>
        {tr.view || tr.original ? (
          <TextBtn label={tr.original ? t('taskTr.showTranslation') : t('taskTr.showOriginal')} onPress={tr.toggle} />
        ) : null}
        {subtitle}
        {progress ? (
          <Btn label={t('steps.title')} onPress={() => setShowSteps((x) => !x)} style={{ paddingHorizontal: 6, borderRadius: 8, backgroundColor: '#F2F2F2' }}>
            <Text style={{ fontSize: 12, color: INK.primary }}>{progress}</Text>
          </Btn>
        ) : null}
        {task.updates?.length ? <Text style={{ fontSize: 12, color: INK.placeholder }}>{t('taskx.updatesShow', { count: task.updates.length })}</Text> : null}
        {!task.done && !readOnly && !task.listAnchor ? (
          <Btn
            label={t('steps.add')}
            onPress={() => {
              setShowSteps(true);
              setStepsFocus(true);
            }}
            style={{ paddingHorizontal: 4 }}
          >
            <Text style={{ fontSize: 12, color: INK.icon }}>+ {t('steps.add')}</Text>
          </Btn>
        ) : null}
      </View>
      <SupplierLine task={task} />
    </Pressable>
  );

  return (
    <View style={{ flexDirection: 'row', alignItems: 'stretch' }}>
      {swipe && onDelete ? (
        <Btn label={t('task.delete')} onPress={() => onDelete(task.id)} style={{ width: SWIPE_OPEN, backgroundColor: INK.danger, borderRadius: 12, marginEnd: 6 }}>
          <Glyph name="trash-outline" color="#FFFFFF" />
        </Btn>
      ) : null}
      <View
        dataSet={{ taskCard: task.id }}
        style={{
          flex: 1,
          flexDirection: 'row',
          backgroundColor: bg,
          borderRadius: 12,
          borderWidth: picked ? 2.5 : 1,
          borderColor: picked ? '#2FA866' : highlighted ? '#E2B33B' : '#ECECEC',
          overflow: 'hidden',
          opacity: dragging ? 0.95 : 1,
          transform: dragging ? [{ scale: 1.03 }] : undefined,
        }}
      >
        <View style={{ width: 5, backgroundColor: stripe }} />
        <View style={{ flex: 1, padding: 10, gap: 6 }}>
          <View style={{ flexDirection: 'row', alignItems: 'flex-start', gap: 10 }}>
            <Btn label={checkLabel} role="checkbox" checked={task.done} onPress={() => (readOnly ? blocked() : onToggleDone(task.id))} style={{ width: 28, height: 28 }}>
              <View style={{ width: 22, height: 22, borderRadius: 6, borderWidth: 2, borderColor: task.done ? INK.done : '#9AA0A6', backgroundColor: task.done ? INK.done : 'transparent', alignItems: 'center', justifyContent: 'center' }}>
                {task.done ? <Text style={{ color: '#FFFFFF', fontSize: 14, fontWeight: '700' }}>{'\u2713'}</Text> : null}
              </View>
            </Btn>
            {body}
            {!editing ? (
              <View style={{ flexDirection: 'row', alignItems: 'center', gap: 4 }}>
                {repeating ? <Glyph name="repeat" color={REPEAT_BLUE} /> : null}
                <Btn label={starLabel} role="checkbox" checked={task.important} onPress={() => (readOnly ? blocked() : onToggleImportant(task.id))} style={{ width: 28, height: 28 }}>
                  <Glyph name={task.important ? 'star' : 'star-outline'} color={task.important ? '#F5B400' : INK.icon} size={20} />
                </Btn>
                <Btn label={t('menu.options')} onPress={() => (readOnly ? blocked() : onOpenActions(task.id))} style={{ width: 28, height: 28 }}>
                  <Glyph name="ellipsis-vertical" size={20} />
                </Btn>
              </View>
            ) : null}
          </View>
          {showSteps && !editing ? <StepsEditor task={task} readOnly={readOnly || task.done} autoFocus={stepsFocus} /> : null}
        </View>
      </View>
    </View>
  );
}
