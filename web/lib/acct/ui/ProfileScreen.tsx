// The personal and business profile: personal answers kept with the
// bookkeeping side data, and what each bookkeeping core knows of the business.
import { useState } from 'react';
import { Pressable, Text, TextInput, View } from 'react-native';
import { ScreenFrame } from '../../kit/frame/ScreenFrame';
import { hoverTip } from '../../kit/hoverTip';
import { Icon } from '../../kit/icons/Icon';
import { useStore } from '../../store/store';
import { uncappedStyles } from '../../ui/textSize';
import { ACCENT, INK, LINE, MUTED, Section } from '../../settings/ui/rows';
import { acctCoreTitle, acctCores, acctOf, acctSuppliers, countryInfo, supplierOrder } from '../cores';
import { openAcct } from '../guard';
import type { OccLang } from '../occupations';
import {
  CONTACT_FIELDS, FIELD_MAX, LIST_ITEM_MAX, PERSONAL_FIELDS, canSaveField, fieldPatch, fieldText, listAdd, listItems, listRemovePatch,
  setupAnswerLines, type ProfileList,
} from '../profile';
import { savePersonal, setupOf, useAcctSide } from '../side';

const F = uncappedStyles({
  f13: { fontSize: 13 },
  f14: { fontSize: 14 },
  f15: { fontSize: 15 },
  f16: { fontSize: 16 },
});

const OCC_LANGS: OccLang[] = ['he', 'en', 'es', 'ru', 'ar', 'zh', 'ja'];
const occLang = (l: string): OccLang => (OCC_LANGS.includes(l as OccLang) ? (l as OccLang) : 'en');

const entryStyle = { flex: 1, borderWidth: 1, borderColor: '#D5DAE0', borderRadius: 10, paddingHorizontal: 12, paddingVertical: 8, color: INK } as const;

function SmallButton({ label, text, onPress, disabled }: { label: string; text: string; onPress: () => void; disabled?: boolean }) {
  return (
    <Pressable role="button" aria-label={label} {...hoverTip(label)} onPress={onPress} disabled={disabled}
      style={{ paddingHorizontal: 14, paddingVertical: 8, borderRadius: 10, backgroundColor: disabled ? '#C4C9D0' : ACCENT }}>
      <Text style={[F.f14, { color: '#FFFFFF', fontWeight: '700' }]}>{text}</Text>
    </Pressable>
  );
}

function FieldRow({ name, stored }: { name: string; stored: string }) {
  const { t, notify } = useStore();
  const label = t('x17acct.' + name);
  const [entry, setEntry] = useState(stored);
  const [was, setWas] = useState(stored);
  // Another device's answer (a merge) replaces an entry the user has not changed.
  if (stored !== was) {
    setWas(stored);
    if (entry.trim() === was) setEntry(stored);
  }
  const save = () => {
    savePersonal(fieldPatch(name, entry));
    setEntry(entry.trim());
    notify(t('x17acct.saved'), 'checkmark-circle', 1500);
  };
  return (
    <View style={{ paddingVertical: 6, gap: 4 }}>
      <Text style={[F.f13, { fontWeight: '700', color: MUTED }]}>{label}</Text>
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
        <TextInput value={entry} onChangeText={(v: string) => setEntry(v.slice(0, FIELD_MAX))} maxLength={FIELD_MAX} aria-label={label} {...hoverTip(label)}
          onSubmitEditing={() => canSaveField(stored, entry) && save()} style={[F.f15, entryStyle]} />
        <SmallButton label={t('x17acct.save') + ': ' + label} text={t('x17acct.save')} disabled={!canSaveField(stored, entry)} onPress={save} />
      </View>
    </View>
  );
}

function ListRow({ list, items }: { list: ProfileList; items: string[] }) {
  const { t, notify } = useStore();
  const label = t('x17acct.' + list);
  const [entry, setEntry] = useState('');
  const add = () => {
    const next = listAdd(items, entry);
    if (!next) return;
    savePersonal({ [list]: next });
    setEntry('');
    notify(t('x17acct.saved'), 'checkmark-circle', 1500);
  };
  return (
    <View role="group" aria-label={label} style={{ paddingVertical: 6, gap: 4 }}>
      <Text style={[F.f13, { fontWeight: '700', color: MUTED }]}>{label}</Text>
      {items.map((item, i) => (
        <View key={item} role="listitem" aria-label={item} style={{ flexDirection: 'row', alignItems: 'center', gap: 8, paddingVertical: 4, borderBottomWidth: 1, borderBottomColor: LINE }}>
          <Text style={[F.f15, { flex: 1, color: INK }]}>{item}</Text>
          <Pressable role="button" aria-label={t('x17acct.delete') + ': ' + item} {...hoverTip(t('x17acct.delete') + ': ' + item)}
            onPress={() => savePersonal(listRemovePatch(list, items, i))} style={{ padding: 4 }}>
            <Icon name="close" size={18} color={MUTED} />
          </Pressable>
        </View>
      ))}
      <View style={{ flexDirection: 'row', alignItems: 'center', gap: 8 }}>
        <TextInput value={entry} onChangeText={(v: string) => setEntry(v.slice(0, LIST_ITEM_MAX))} maxLength={LIST_ITEM_MAX} aria-label={label} {...hoverTip(label)}
          onSubmitEditing={add} style={[F.f15, entryStyle]} />
        <SmallButton label={t('x17acct.add') + ': ' + label} text={t('x17acct.add')} disabled={!listAdd(items, entry)} onPress={add} />
      </View>
    </View>
  );
}

function EconCards() {
  const st = useStore();
  const { t, lang } = st;
  useAcctSide();
  const cores = acctCores(st.state);
  if (!cores.length) return <Text style={[F.f14, { color: MUTED, paddingVertical: 6 }]}>{t('x17acct.noAcct')}</Text>;
  const l = occLang(lang);
  return (
    <>
      {cores.map((core) => {
        const a = acctOf(core)!;
        const name = acctCoreTitle(a, lang);
        const country = countryInfo(a.country)?.names[l] ?? a.country;
        const lines = setupAnswerLines(setupOf(core.id), l);
        const suppliers = acctSuppliers(st.state, core.id).filter((c) => !c.archivedAt).sort(supplierOrder(lang));
        return (
          <View key={core.id} role="group" aria-label={name} style={{ borderWidth: 1, borderColor: LINE, borderRadius: 12, padding: 12, marginVertical: 6, gap: 4 }}>
            <Text style={[F.f16, { fontWeight: '700', color: INK }]}>{name}</Text>
            <Text style={[F.f13, { color: MUTED }]}>{[country, a.currency].filter(Boolean).join(' · ')}</Text>
            <Text style={[F.f13, { fontWeight: '700', color: MUTED, marginTop: 6 }]}>{t('x17acct.answers')}</Text>
            {lines.length ? (
              lines.map((x) => (
                <View key={x.label} style={{ flexDirection: 'row', gap: 8 }}>
                  <Text style={[F.f14, { color: MUTED }]}>{t(x.label)}</Text>
                  <Text style={[F.f14, { color: INK, flex: 1 }]}>{x.key ? t(x.value) : x.value}</Text>
                </View>
              ))
            ) : (
              <Text style={[F.f14, { color: INK }]}>—</Text>
            )}
            <Text style={[F.f13, { fontWeight: '700', color: MUTED, marginTop: 6 }]}>{t('x17acct.suppliers')}</Text>
            {suppliers.length ? (
              <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 6 }}>
                {suppliers.map((c) => {
                  const sup = st.folderName(c);
                  const tip = t('x17acct.supplierDocs', { name: sup });
                  return (
                    <Pressable key={c.id} role="button" aria-label={tip} {...hoverTip(tip)} onPress={() => openAcct({ kind: 'supplierDocs', coreId: core.id, folderId: c.id })}
                      style={{ paddingHorizontal: 12, paddingVertical: 5, borderRadius: 14, borderWidth: 1, borderColor: LINE, backgroundColor: '#F4F6F9' }}>
                      <Text style={[F.f14, { color: INK }]}>{sup}</Text>
                    </Pressable>
                  );
                })}
              </View>
            ) : (
              <Text style={[F.f14, { color: INK }]}>—</Text>
            )}
          </View>
        );
      })}
    </>
  );
}

export function ProfileScreen() {
  const { t } = useStore();
  const side = useAcctSide();
  const p = side.personal;
  return (
    <ScreenFrame title={t('x17acct.profileTitle')} back icon="id-card-outline" info={t('x17acct.profileInfo')}>
      <View style={{ width: '100%', maxWidth: 560, alignSelf: 'center', gap: 14, padding: 16, paddingBottom: 32 }}>
        <Section title={t('x17acct.personal')} icon="person-circle">
          {PERSONAL_FIELDS.map((k) => <FieldRow key={k} name={k} stored={fieldText(p, k)} />)}
          <ListRow list="links" items={listItems(p, 'links')} />
        </Section>
        <Section title={t('x17acct.contact')} icon="call-outline">
          <ListRow list="emails" items={listItems(p, 'emails')} />
          {CONTACT_FIELDS.map((k) => <FieldRow key={k} name={k} stored={fieldText(p, k)} />)}
        </Section>
        <Section title={t('x17acct.econCard')} icon="briefcase-outline">
          <EconCards />
        </Section>
      </View>
    </ScreenFrame>
  );
}
