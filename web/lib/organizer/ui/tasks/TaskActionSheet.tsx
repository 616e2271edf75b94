// The options of one task: edit, reminder, steps, update, move, supplier, duplicate, archive, delete, details.
import { useState } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import type { Task } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { byId } from '../../common';
import { isContactList, isPurchaseList, isSingleCard } from '../../listTypes';
import { stopRepeat } from '../../tasks';
import { Note, SheetRow } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { StepsEditor } from './StepsEditor';
import { movePlaces } from './moveTargets';
import { openTaskWhen } from './taskWhen';
import { SupplierRows, takesSupplier } from './SupplierChoice';

export interface TaskActionSheetProps {
  task: Task;
  moveOpen: boolean;
  onClose: () => void;
  onShow?: () => void;
  onEdit: () => void;
  onUpdate: () => void;
  onDetails: () => void;
  onMove: (listId: string, cardId?: string) => void;
  onDuplicate: () => void;
  onArchive: () => void;
  onDelete: () => void;
  onRestore: () => void;
}

export function TaskActionSheet(p: TaskActionSheetProps) {
  const { t, state, update, categoryName, folderName, notify } = useStore();
  const { task } = p;
  const [moving, setMoving] = useState(p.moveOpen);
  const [steps, setSteps] = useState(false);
  const [supplier, setSupplier] = useState(false);
  const anchor = !!task.listAnchor;
  const repeating = !!task.repeat;
  const list = byId(state.categories, task.categoryId);
  const whenRow = () => {
    p.onClose();
    openTaskWhen(task, 400);
  };
  const rows = [];
  if (!task.done) {
    rows.push(<SheetRow key="edit" label={t('task.edit')} icon="create-outline" onPress={p.onEdit} />);
    if (repeating) {
      rows.push(<SheetRow key="rep" label={t('repeat.editAlerts')} icon="repeat" onPress={whenRow} />);
      rows.push(<SheetRow key="stop" label={t('repeat.stop')} onPress={() => (p.onClose(), update((s) => stopRepeat(s, task.id)))} />);
    } else {
      rows.push(<SheetRow key="when" label={task.due ? t('repeat.editAlerts') : t('alerts.addMenu')} icon="notifications-outline" onPress={whenRow} />);
    }
    rows.push(<SheetRow key="steps" label={task.steps?.length ? t('steps.title') : t('steps.add')} icon="list-outline" onPress={() => setSteps((x) => !x)} />);
    if (steps) rows.push(<StepsEditor key="stepsEd" task={task} autoFocus={!task.steps?.length} />);
    if (!anchor) rows.push(<SheetRow key="upd" label={t('taskx.update')} icon="chatbubble-outline" onPress={p.onUpdate} />);
    rows.push(<SheetRow key="move" label={t('task.moveTo')} icon="arrow-forward" onPress={() => setMoving((x) => !x)} />);
    if (moving) {
      const places = movePlaces(state, task);
      if (!places.length) rows.push(<Note key="none">{t('folders.noneToMove')}</Note>);
      for (const pl of places) {
        const l = byId(state.categories, pl.listId);
        const c = pl.cardId ? byId(state.folders, pl.cardId) : undefined;
        const name = c ? folderName(c) : l ? categoryName(l) : '';
        rows.push(
          <View key={'mv' + pl.listId + (pl.cardId ?? '')} style={{ paddingStart: pl.depth ? 28 : 12 }}>
            <SheetRow label={name} disabled={pl.current || pl.closed} selected={pl.current} onPress={() => p.onMove(pl.listId, pl.cardId)} />
          </View>,
        );
      }
    }
    if (takesSupplier(state, task)) {
      rows.push(<SheetRow key="sup" label={t('suppliers.taskSupplier')} icon="business-outline" onPress={() => setSupplier((x) => !x)} />);
      if (supplier) rows.push(<SupplierRows key="supRows" task={task} onChosen={p.onClose} />);
    }
  } else if (repeating) {
    rows.push(<SheetRow key="hist" label={t('repeat.history')} onPress={p.onDetails} />);
  }
  rows.push(<SheetRow key="dup" label={t('menu.duplicate')} icon="copy-outline" onPress={p.onDuplicate} />);
  rows.push(<SheetRow key="arch" label={!task.done && (task.due || repeating) && !anchor ? t('x109c.toArchive') : t('menu.archive')} icon="archive-outline" onPress={p.onArchive} />);
  rows.push(<SheetRow key="del" label={t('task.delete')} icon="trash-outline" tone="danger" onPress={p.onDelete} />);
  if (task.done) rows.push(<SheetRow key="restore" label={t('task.restore')} icon="arrow-undo" onPress={p.onRestore} />);
  rows.push(<SheetRow key="details" label={t('taskx.details')} icon="information-circle-outline" onPress={p.onDetails} />);
  const _kinds = list && (isContactList(list) || isSingleCard(list) || isPurchaseList(list));
  void _kinds;
  return (
    <OptionsSheet visible title={t('menu.options')} onClose={p.onClose}>
      <Text numberOfLines={2} style={{ fontSize: 14, color: INK.placeholder, paddingHorizontal: 8 }}>
        {task.text}
      </Text>
      {rows}
    </OptionsSheet>
  );
}
