// Answers create requests from anywhere with the same dialogs.
import { useEffect, useState } from 'react';
import { useStore } from '../../store/store';
import { byId, newId } from '../common';
import { addCabinet, addMineGroup, moveGroupToCabinet, moveToCore, nameRuleBlock } from '../hierarchy';
import { addFinanceCard } from '../finance';
import { addCardFromFav, SMART_CARD_ICONS } from '../smartCards';
import { CardForm } from './cards/CardForm';
import { CardMenuHost } from './cards/CardMenuHost';
import { NewListSheet } from './lists/NewListSheet';
import { NameDialog } from '../../kit/NameDialog';
import { Note, SheetRow } from './plain';
import { OptionsSheet } from '../../kit/OptionsSheet';
import { clearCreateRequest, loadCardFocus, useCreateRequest } from './requests';
import { playSound } from './sounds';
import { NewTaskPopup } from './tasks/NewTaskPopup';

export const SMART_CHOICES = ['clients', 'leads', 'patients', 'courses', 'accounting', 'suppliers'] as const;

function SmartChooser({ listId, onClose }: { listId: string; onClose: () => void }) {
  const { t, state, update, categoryName } = useStore();
  const [type, setType] = useState<string | null>(null);
  const list = byId(state.categories, listId);
  if (type === 'accounting')
    return (
      <NameDialog
        visible
        title={`${t('finance.addCard')} \u2013 ${t('finance.accounting')}\u2026`}
        placeholder={t('finance.cardSuffix')}
        confirmLabel={t('menu.save')}
        onClose={onClose}
        onConfirm={(name) => {
          update((s) => addFinanceCard(s, listId, newId(), name));
          playSound('create');
        }}
      />
    );
  if (type)
    return (
      <CardForm
        title={type === 'suppliers' ? t('x96.supplierCard') : t('smartCards.types.' + type)}
        cardType={type}
        nameLabel={t('listTypes.' + type + '.placeholder')}
        onClose={onClose}
        onSave={(name, fields) => {
          update((s) => addCardFromFav(s, type, listId, name, type === 'courses' ? { ...fields, courseName: name } : fields).state);
          playSound('create');
          onClose();
        }}
      />
    );
  return (
    <OptionsSheet visible title={list ? `${t('x166a.addSmartCard')} \u2013 ${categoryName(list)}` : t('x166a.addSmartCard')} onClose={onClose}>
      {SMART_CHOICES.map((k) => (
        <SheetRow key={k} label={t('x148e.card_' + k)} icon={SMART_CARD_ICONS[k]} onPress={() => setTimeout(() => setType(k), 350)} />
      ))}
    </OptionsSheet>
  );
}

export function ItemOpsHost() {
  return (
    <>
      <CreateRequestHost />
      <CardMenuHost />
    </>
  );
}

function CreateRequestHost() {
  const { t, update, cabinetTitle: _c } = useStore();
  const req = useCreateRequest();
  useEffect(loadCardFocus, []);
  if (!req) return null;
  const close = clearCreateRequest;
  switch (req.kind) {
    case 'task':
      return <NewTaskPopup visible listId={req.listId} placeable={req.placeable} onClose={close} />;
    case 'list':
      return <NewListSheet groupId={req.groupId} onClose={close} />;
    case 'smart':
      return <SmartChooser listId={req.listId} onClose={close} />;
    case 'cabinet':
    case 'group': {
      const drawer = req.kind === 'cabinet';
      return (
        <NameDialog
          visible
          title={drawer ? t('cabinets.new') : t('groups.new')}
          placeholder={t('x96.shortName')}
          confirmLabel={t('menu.save')}
          extra={<Note>{t('x96.nameRule')}</Note>}
          onClose={close}
          validate={(name) => {
            const r = nameRuleBlock(name);
            return r ? t(r.message) : null;
          }}
          onConfirm={(name) => {
            const id = newId();
            if (req.kind === 'cabinet') update((s) => (req.coreId ? moveToCore(addCabinet(s, id, name), 'cabinet', id, req.coreId) : addCabinet(s, id, name)));
            else update((s) => (req.cabinetId ? moveGroupToCabinet(addMineGroup(s, id, name), id, req.cabinetId) : addMineGroup(s, id, name)));
            playSound('create');
          }}
        />
      );
    }
  }
}
