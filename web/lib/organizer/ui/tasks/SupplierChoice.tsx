// The supplier a task of a purchase list names: the choices (no supplier, then
// each supplier as its name and field) and the line a card shows for it.
import { Text, View } from 'react-native';
import { useStore } from '../../../store/store';
import type { AppState, Task } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { setTaskSupplier, supplierChoices, supplierName } from '../../../suppliers';
import { byId } from '../../common';
import { isPurchaseList } from '../../listTypes';
import { SheetRow } from '../plain';

/** Whether the task may name a supplier: an open task of a purchase list. */
export function takesSupplier(s: AppState, task: Task): boolean {
  const list = byId(s.categories, task.categoryId);
  return !!list && isPurchaseList(list) && !task.done && !task.listAnchor;
}

/** The choices: "No supplier", then each supplier as its name and, after a middle dot, its field. */
export function SupplierPicker({ value, onChoose }: { value: string | null; onChoose: (id: string | null) => void }) {
  const { t, state } = useStore();
  return (
    <View role="group" aria-label={t('suppliers.chooseTitle')} style={{ paddingStart: 16 }}>
      <SheetRow label={t('suppliers.noSupplier')} selected={!value} onPress={() => onChoose(null)} />
      {supplierChoices(state).map((c) => (
        <SheetRow key={c.id} label={c.field ? c.name + ' \u00B7 ' + c.field : c.name} selected={c.id === value} onPress={() => onChoose(c.id)} />
      ))}
    </View>
  );
}

export function SupplierRows({ task, onChosen }: { task: Task; onChosen?: () => void }) {
  const { update } = useStore();
  return (
    <SupplierPicker
      value={task.supplierId ?? null}
      onChoose={(id) => {
        update((s) => setTaskSupplier(s, task.id, id));
        onChosen?.();
      }}
    />
  );
}

/** "Supplier: name" under a task that names one. */
export function SupplierLine({ task }: { task: Task }) {
  const { t, state } = useStore();
  const name = supplierName(state, task.supplierId);
  if (!name) return null;
  return <Text style={{ fontSize: 12, color: INK.placeholder }}>{t('suppliers.chosen', { name })}</Text>;
}
