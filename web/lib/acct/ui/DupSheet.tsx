// A possible duplicate: the new document beside the existing one, to remove
// the new one, keep both, or look at the existing one.
import { Text, View } from 'react-native';
import { OptionsSheet, useKitDir } from '../../kit';
import { cardTitle, useFiles } from '../../files';
import { useStore } from '../../store/store';
import { cancelDuplicate, keepDuplicate } from '../acctUi';
import { acctCoreById, acctOf } from '../cores';
import { fmtDay, fmtMoney } from '../format';
import type { LedgerDoc } from '../ledger';
import { useLedgerView } from './docs';
import { KINDS, coreCurrency, kindLabel, supplierName } from '../kinds';
import { Button, ButtonRow, FieldLabel } from './form';
import { openReview } from './uiState';

function DocFacts({ title, d }: { title: string; d?: LedgerDoc }) {
  const st = useStore();
  const dir = useKitDir();
  const a = acctOf(acctCoreById(st.state, d?.coreId ?? ''));
  const lines = [
    title,
    [d?.kind ? kindLabel(st.t, (KINDS as readonly string[]).includes(d.kind) ? d.kind : 'other', !!d.invRcpt) : '', supplierName(st.state, d)].filter(Boolean).join(' · '),
    [d?.issuedAt ? fmtDay(d.issuedAt, a?.country, st.lang) : '', d?.docNo ?? '', typeof d?.total === 'number' ? fmtMoney(d.total, d.currency ?? (d.coreId ? coreCurrency(st.state, d.coreId) : undefined), a?.country, st.lang) : ''].filter(Boolean).join(' · '),
    d?.addedAt ? st.t('x17acctui.addedOn', { date: fmtDay(d.addedAt, a?.country, st.lang) }) : '',
  ].filter(Boolean);
  return <View style={{ gap: 2 }}>{lines.map((x, i) => <Text key={i} style={{ fontSize: i ? 14 : 15, fontWeight: i ? '400' : '700', ...dir.text }}>{x}</Text>)}</View>;
}

export function DupSheet({ fileId, onClose }: { fileId: string; onClose: () => void }) {
  const st = useStore();
  const files = useFiles();
  const view = useLedgerView();
  const d = view.docs[fileId];
  const existing = d?.dupOf ? view.docs[d.dupOf] : undefined;
  const card = files.cards[fileId];
  const other = d?.dupOf ? files.cards[d.dupOf] : undefined;
  if (!card) return null;
  return (
    <OptionsSheet visible title={st.t('x17acctui.dupTitle')} onClose={onClose}>
      <FieldLabel text={st.t('x17acctui.dupNew')} />
      <DocFacts title={cardTitle(card)} d={d} />
      <FieldLabel text={st.t('x17acctui.dupExisting')} />
      <DocFacts title={other ? cardTitle(other) : ''} d={existing} />
      <ButtonRow>
        <Button kind="danger" label={st.t('x17acctui.dupCancel')} onPress={() => { cancelDuplicate(fileId); onClose(); }} />
        <Button kind="plain" label={st.t('x17acctui.dupShow')} disabled={!other} onPress={() => other && openReview(other.id)} />
        <Button label={st.t('x17acctui.dupKeep')} onPress={() => { keepDuplicate(fileId); onClose(); }} />
      </ButtonRow>
    </OptionsSheet>
  );
}
