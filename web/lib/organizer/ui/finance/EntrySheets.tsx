// The category grid and the entry sheet of a finance card.
import { useState } from 'react';
import { Text, View } from 'react-native';
import { showAlert } from '../../../alerts/queue';
import { useStore } from '../../../store/store';
import type { Category, FinanceEntry } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { addCustomType, addEntry, AMOUNT_INPUT_CHARS, customType, customTypeBlock, customTypes, CUSTOM_LABEL_CHARS, CUSTOM_TYPES_MAX, ENTRY_NOTE_CHARS, isCustomType, makeEntry, parseAmount, removeCustomType, sortedTypes, typeLabel, updateEntry } from '../../finance';
import { financeOptions } from '../../lists';
import { NameDialog } from '../../../kit/NameDialog';
import { Btn, TextBtn } from '../plain';
import { OptionsSheet } from '../../../kit/OptionsSheet';
import { TextInput } from '../rn';

type Kind = 'income' | 'expense';

export function CategoryGrid({ list, kind, onPick, onClose }: { list: Category; kind: Kind; onPick: (type: string) => void; onClose: () => void }) {
  const { t, state, lang, updateSettings } = useStore();
  const [naming, setNaming] = useState(false);
  const custom = customTypes(state.settings, kind);
  const types = sortedTypes(financeOptions(list, kind), custom, t, lang);
  if (naming)
    return (
      <NameDialog
        visible
        title={t('finance.newType')}
        placeholder={t('finance.newTypePlaceholder')}
        maxLength={CUSTOM_LABEL_CHARS}
        confirmLabel={t('menu.save')}
        onClose={() => setNaming(false)}
        validate={(label) => {
          const r = customTypeBlock(state.settings, kind, label, types.map((x) => typeLabel(x, t)));
          return r ? t(r.message, r.params as Record<string, string>) : null;
        }}
        onConfirm={(label) => {
          updateSettings(addCustomType(state.settings, kind, label));
          onPick(customType(label));
        }}
      />
    );
  return (
    <OptionsSheet visible title={kind === 'income' ? t('finance.chooseIncome') : t('finance.chooseExpense')} onClose={onClose}>
      <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8 }}>
        {types.map((ty) => (
          <Btn
            key={ty}
            label={typeLabel(ty, t)}
            onPress={() => onPick(ty)}
            onLongPress={
              isCustomType(ty)
                ? () =>
                    showAlert(t('finance.removeTypeTitle'), typeLabel(ty, t), [
                      { text: t('menu.cancel'), style: 'cancel' },
                      { text: t('menu.delete'), style: 'destructive', onPress: () => updateSettings(removeCustomType(state.settings, kind, typeLabel(ty, t))) },
                    ])
                : undefined
            }
            style={{ paddingVertical: 10, paddingHorizontal: 12, borderRadius: 12, backgroundColor: ty === 'other' ? '#FFF4C2' : '#F2F2F2', minWidth: 96 }}
          >
            <Text style={{ fontSize: 14, color: INK.primary }}>{typeLabel(ty, t)}</Text>
          </Btn>
        ))}
        <Btn
          label={t('finance.newType')}
          onPress={() => {
            if (custom.length >= CUSTOM_TYPES_MAX) showAlert(t('finance.newType'), t('finance.typesFull', { n: CUSTOM_TYPES_MAX }), [{ text: t('menu.ok') }]);
            else setNaming(true);
          }}
          style={{ paddingVertical: 10, paddingHorizontal: 12, borderRadius: 12, borderWidth: 1, borderColor: INK.border, minWidth: 96 }}
        >
          <Text style={{ fontSize: 14, color: INK.primary }}>+ {t('finance.newType')}</Text>
        </Btn>
      </View>
    </OptionsSheet>
  );
}

export function EntrySheet({ listId, cardId, kind, type, entry, onClose }: { listId: string; cardId: string; kind: Kind; type: string; entry?: FinanceEntry; onClose: () => void }) {
  const { t, update } = useStore();
  const [amount, setAmount] = useState(entry ? String(entry.amount) : '');
  const [note, setNote] = useState(entry?.note ?? '');
  const ok = parseAmount(amount) !== null;
  const save = () => {
    if (!ok) return;
    if (entry) update((s) => updateEntry(s, entry.id, { amount: parseAmount(amount)!, note: note.trim() }));
    else {
      const e = makeEntry(listId, cardId, kind, type, amount, note);
      if (e) update((s) => addEntry(s, e));
    }
    onClose();
  };
  return (
    <OptionsSheet visible title={`${kind === 'income' ? t('finance.income') : t('finance.expense')} · ${typeLabel(type, t)}`} onClose={onClose}>
      <Text style={{ fontSize: 13, color: INK.placeholder }}>{t('finance.amount')}</Text>
      <TextInput
        aria-label={t('finance.amount')}
        placeholder="0"
        inputMode="decimal"
        autoFocus
        value={amount}
        maxLength={AMOUNT_INPUT_CHARS}
        onChangeText={(v: string) => setAmount(v.replace(/,/g, '.').replace(/[^0-9.]/g, ''))}
        onSubmitEditing={save}
        style={{ borderWidth: 1, borderColor: INK.border, borderRadius: 10, padding: 10, fontSize: 20 } as never}
      />
      <Text style={{ fontSize: 13, color: INK.placeholder }}>{t('finance.note')}</Text>
      <TextInput aria-label={t('finance.note')} value={note} maxLength={ENTRY_NOTE_CHARS} multiline onChangeText={setNote} style={{ borderWidth: 1, borderColor: INK.border, borderRadius: 10, padding: 10, fontSize: 15, minHeight: 60 } as never} />
      <View style={{ flexDirection: 'row', justifyContent: 'flex-end' }}>
        <TextBtn label={t('menu.save')} tone="primary" disabled={!ok} onPress={save} />
      </View>
    </OptionsSheet>
  );
}
