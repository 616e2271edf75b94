// The setup pages of an accounting core: each page's answers are saved with
// "Next", or left as they were with "Skip"; the last page adds the report
// reminders when they were asked for.
import { useState } from 'react';
import { View, Text } from 'react-native';
import { OptionsSheet, useKitDir } from '../../kit';
import { showAlert } from '../../alerts/queue';
import { useStore } from '../../store/store';
import {
  ACCT_ROLES, acctCoreById, acctListByKey, acctNameFor, acctOf, addBank, addCard, addTaxCard, canAddBank, cleanBizNo, dropStaff, putStaff,
  removeBank, removeCard, reportReminderTasks, sanitizeIssuer, sanitizeLast4, setupPages, acctId, type AcctSetup,
} from '../cores';
import { acctText } from '../guard';
import { lawSorted, occupationsSorted, OTHER_KEY, type OccLang } from '../occupations';
import { saveSetup, setupOf } from '../side';
import { Button, ButtonRow, Choices, Field, FieldLabel, Note } from './form';

const YN = ['yes', 'no'] as const;
const NPN = ['now', 'past', 'no'] as const;
const occLang = (l: string): OccLang => (['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'].includes(l) ? (l as OccLang) : 'en');
export const cleanVatRate = (v: string) => {
  const s = v.replace(/[^0-9.]/g, '');
  const n = Number(s);
  return Number.isFinite(n) && n > 100 ? '100' : s;
};
export const cleanCars = (v: string) => {
  const d = v.replace(/\D/g, '').slice(0, 2);
  return d;
};

export function SetupSheet({ coreId, onClose }: { coreId: string; onClose: () => void }) {
  const st = useStore();
  const t = st.t;
  const dir = useKitDir();
  const core = acctCoreById(st.state, coreId);
  const a = acctOf(core);
  const mode = a?.mode ?? 'business';
  const pages = setupPages(mode);
  const saved = setupOf(coreId);
  const [page, setPage] = useState(() => Math.min(saved.step ?? 0, pages.length - 1));
  const [draft, setDraft] = useState<AcctSetup>(() => ({ ...saved }));
  const [bank, setBank] = useState({ name: '', branch: '', account: '' });
  const [card, setCard] = useState({ last4: '', issuer: '', bankId: '' });
  const [tax, setTax] = useState('');
  const [staff, setStaff] = useState('');
  if (!core || !a) return null;
  const put = (k: string, v: unknown) => setDraft((d) => ({ ...d, [k]: v }));
  const key = pages[page];
  const dirty = JSON.stringify(draft) !== JSON.stringify(saved);

  const finish = (setup: AcctSetup) => {
    const asked = setup.reminders === 'yes';
    let made = 0;
    if (asked) {
      const notes = acctListByKey(st.store.getState(), coreId, 'notes');
      if (notes) {
        st.update((s) => {
          const have = new Set(s.tasks.filter((x) => x.categoryId === notes.id).map((x) => x.text));
          const tasks = reportReminderTasks({
            start: a.start, period: a.period, year: a.year, notesListId: notes.id,
            text: (name) => t('x17acct.remindText', { name }),
            periodLabel: (k) => acctNameFor('exp:' + k, a.year, st.lang),
          }).filter((x) => !have.has(x.text));
          made = tasks.length;
          return tasks.length ? { ...s, tasks: [...s.tasks, ...tasks] } : s;
        }, { system: true, undo: false });
      }
      if (made) showAlert(t('x17acct.remindersMade', { n: made }), null, [{ text: t('menu.ok') }]);
    }
    st.update((s) => ({ ...s, cores: (s.cores ?? []).map((c) => (c.id === coreId && c.acct ? { ...c, acct: { ...(c.acct as object), setupDone: true } } : c)) }), { system: true, undo: false });
    onClose();
  };

  const advance = (withPage: boolean) => {
    const base = withPage ? draft : { ...saved };
    const next = { ...base, step: Math.max(saved.step ?? 0, page + 1) };
    saveSetup(next);
    if (withPage && key === 'taxes') {
      // Each extra tax is a tax card too.
      const have = new Set(st.store.getState().folders.filter((f) => f.acctKind === 'tax').map((f) => f.name.trim().toLowerCase()));
      for (const name of next.extraTaxes ?? []) if (!have.has(String(name).trim().toLowerCase())) st.update((s) => addTaxCard(s, coreId, String(name)).state, { system: true, undo: false });
    }
    setDraft(next);
    if (page + 1 >= pages.length) finish(next);
    else setPage(page + 1);
  };

  const yn = (label: string, k: string) => (
    <Choices label={label} value={draft[k] as string} onChange={(v) => put(k, v)} choices={YN.map((v) => ({ value: v, label: t('acctForm.' + v) }))} />
  );
  const l = occLang(st.lang);
  const body = (() => {
    switch (key) {
      case 'biz':
        return (
          <>
            <Field label={t('acctForm.menu.bizName')} value={String(draft.bizName ?? '')} onChange={(v) => put('bizName', v)} maxLength={60} />
            <Field label={t('acctForm.bizNo')} value={String(draft.bizNo ?? '')} onChange={(v) => put('bizNo', cleanBizNo(v))} maxLength={20} />
            <Choices label={t('acctForm.roleLabel')} value={draft.role as string} onChange={(v) => put('role', v)} choices={ACCT_ROLES.map((r) => ({ value: r, label: t('acctForm.role.' + r) }))} />
            {draft.role === 'other' ? <Field label={t('acctForm.ownWords')} value={String(draft.roleOther ?? '')} onChange={(v) => put('roleOther', v)} maxLength={40} /> : null}
          </>
        );
      case 'field': {
        const field = String(draft.field ?? '');
        return (
          <>
            <Choices label={t('acctForm.page.field')} value={field.startsWith('law') ? 'law' : field} onChange={(v) => put('field', v)} choices={occupationsSorted(l).map((o) => ({ value: o.key, label: o.name[l] }))} />
            {field.startsWith('law') ? <Choices label={t('acctForm.page.field')} value={field} onChange={(v) => put('field', v)} choices={lawSorted(l).map((o) => ({ value: o.key, label: o.name[l] }))} /> : null}
            {field === OTHER_KEY ? <Field label={t('acctForm.ownWords')} value={String(draft.fieldOther ?? '')} onChange={(v) => put('fieldOther', v)} maxLength={60} /> : null}
          </>
        );
      }
      case 'taxes':
        return (
          <>
            <Field label={t('acctForm.vatRate')} value={String(draft.vatRate ?? '')} onChange={(v) => put('vatRate', cleanVatRate(v))} maxLength={6} />
            {(draft.extraTaxes ?? []).map((x, i) => (
              <View key={i} style={{ flexDirection: dir.row, alignItems: 'center', gap: 8 }}>
                <Text style={{ flex: 1, fontSize: 15, ...dir.text }}>{String(x)}</Text>
                <Button kind="plain" label={t('acctForm.remove') + ': ' + String(x)} text={t('acctForm.remove')} onPress={() => put('extraTaxes', (draft.extraTaxes ?? []).filter((_, j) => j !== i))} />
              </View>
            ))}
            <Field label={t('acctForm.extraTax')} value={tax} onChange={setTax} maxLength={40} />
            <Button kind="plain" label={t('acctForm.addTax')} disabled={!tax.trim()} onPress={() => { put('extraTaxes', [...(draft.extraTaxes ?? []), tax.trim()]); setTax(''); }} />
          </>
        );
      case 'banks':
        return (
          <>
            {draft.banks.map((b) => (
              <View key={b.id} style={{ flexDirection: dir.row, alignItems: 'center', gap: 8 }}>
                <Text style={{ flex: 1, fontSize: 15, ...dir.text }}>{[b.name, b.branch, b.account].filter(Boolean).join(' · ')}</Text>
                <Button kind="plain" label={t('acctForm.remove') + ': ' + b.name} text={t('acctForm.remove')} onPress={() => setDraft((d) => removeBank(d, b.id))} />
              </View>
            ))}
            {canAddBank(draft) ? (
              <>
                <Field label={t('acctForm.bankName')} value={bank.name} onChange={(v) => setBank({ ...bank, name: v })} maxLength={60} />
                <Field label={t('acctForm.branch')} value={bank.branch} onChange={(v) => setBank({ ...bank, branch: v })} maxLength={20} />
                <Field label={t('acctForm.account')} value={bank.account} onChange={(v) => setBank({ ...bank, account: v })} maxLength={30} />
                <Button kind="plain" label={t('acctForm.addBank')} disabled={!bank.name.trim()} onPress={() => {
                  const next = addBank(draft, { name: bank.name.trim(), branch: bank.branch.trim() || undefined, account: bank.account.trim() || undefined });
                  if (next) { setDraft(next); setBank({ name: '', branch: '', account: '' }); }
                }} />
              </>
            ) : null}
            {draft.cards.map((c) => (
              <View key={c.id} style={{ flexDirection: dir.row, alignItems: 'center', gap: 8 }}>
                <Text style={{ flex: 1, fontSize: 15, ...dir.text }}>{'•••• ' + c.last4 + (c.issuer ? ' · ' + c.issuer : '')}</Text>
                <Button kind="plain" label={t('acctForm.remove') + ': ' + c.last4} text={t('acctForm.remove')} onPress={() => setDraft((d) => removeCard(d, c.id))} />
              </View>
            ))}
            {draft.banks.length ? (
              <>
                <FieldLabel text={t('acctForm.page.banks')} />
                <Note text={t('x17acct.cardSafe')} />
                <Field label={t('acctForm.last4')} value={card.last4} onChange={(v) => setCard({ ...card, last4: sanitizeLast4(v) })} maxLength={4} />
                <Field label={t('acctForm.issuer')} value={card.issuer} onChange={(v) => setCard({ ...card, issuer: sanitizeIssuer(v) })} maxLength={40} />
                <Choices label={t('acctForm.bankName')} value={card.bankId || draft.banks[0]?.id} onChange={(v) => setCard({ ...card, bankId: v })} choices={draft.banks.map((b) => ({ value: b.id, label: b.name }))} />
                <Button kind="plain" label={t('acctForm.addPayCard')} disabled={card.last4.length !== 4} onPress={() => {
                  const next = addCard(draft, { last4: card.last4, issuer: card.issuer || undefined, bankId: card.bankId || draft.banks[0].id });
                  if (next) { setDraft(next); setCard({ last4: '', issuer: '', bankId: '' }); }
                }} />
              </>
            ) : null}
          </>
        );
      case 'staff':
        return (
          <>
            {yn(t('acctForm.employees'), 'employees')}
            {yn(t('acctForm.freelancers'), 'freelancers')}
            {draft.employees === 'yes' ? (
              <>
                {(draft.staff ?? []).map((w) => (
                  <View key={w.id} style={{ flexDirection: dir.row, alignItems: 'center', gap: 8 }}>
                    <Text style={{ flex: 1, fontSize: 15, ...dir.text }}>{w.name}</Text>
                    <Button kind="plain" label={t('acctForm.remove') + ': ' + w.name} text={t('acctForm.remove')} onPress={() => setDraft((d) => dropStaff(d, w.id))} />
                  </View>
                ))}
                <Field label={t('acctForm.staffName')} value={staff} onChange={setStaff} maxLength={60} />
                <Button kind="plain" label={t('acctForm.addStaff')} disabled={!staff.trim()} onPress={() => { setDraft((d) => putStaff(d, { id: acctId(), name: staff })); setStaff(''); }} />
              </>
            ) : null}
          </>
        );
      case 'pension':
        return yn(t('acctForm.pensionQ'), 'pension');
      case 'insurance':
        return (
          <>
            {yn(t(mode === 'home' ? 'acctForm.insuranceHomeQ' : 'acctForm.insuranceQ'), 'insurance')}
            <Field label={t('acctForm.cars')} value={String(draft.cars ?? '')} onChange={(v) => put('cars', cleanCars(v))} maxLength={2} />
          </>
        );
      case 'assets':
        return (
          <>
            <Choices label={t('acctForm.digital')} value={draft.digital as string} onChange={(v) => put('digital', v)} choices={NPN.map((v) => ({ value: v, label: t('acctForm.' + v) }))} />
            <Choices label={t('acctForm.ads')} value={draft.ads as string} onChange={(v) => put('ads', v)} choices={NPN.map((v) => ({ value: v, label: t('acctForm.' + v) }))} />
          </>
        );
      case 'reminders':
        return yn(t('acctForm.remindersQ'), 'reminders');
    }
    return null;
  })();

  return (
    <OptionsSheet visible title={acctText(t, 'setupTitle', mode)} onClose={onClose} guard={{ dirty, onSave: () => advance(true) }}>
      <Note text={t('x17acct.stepOf', { n: page + 1, m: pages.length })} />
      <Note strong text={t('acctForm.page.' + key)} />
      {body}
      <ButtonRow>
        <Button kind="plain" label={t('acctForm.skip')} onPress={() => advance(false)} />
        <Button label={t('acctForm.next')} onPress={() => advance(true)} />
      </ButtonRow>
    </OptionsSheet>
  );
}
