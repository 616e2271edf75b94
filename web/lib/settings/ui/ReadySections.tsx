// The settings' places for adding ready-made cores, drawers, folders, lists
// and smart cards. Each area shows the done mark for 2 s after an addition.
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { hoverTip } from '../../kit/hoverTip';
import { NameDialog } from '../../kit/NameDialog';
import { useStore } from '../../store/store';
import type { Category } from '../../store/types';
import { newId } from '../../organizer/common';
import { addFinanceCard } from '../../organizer/finance';
import { addContactCard, SMART_CARD_TYPES } from '../../organizer/smartCards';
import { listTakesCard } from '../../suggestions/readyDrag';
import { CardForm } from '../../organizer/ui/cards/CardForm';
import { ListPickerSheet } from '../../organizer/ui/lists/ListPickerSheet';
import { playSound } from '../../organizer/ui/sounds';
import * as ops from '../../places/ui/ops';
import { ReadyCard, ReadyCoresPart, ReadyGroupsPart, ReadyListsPart, readyOut } from '../../suggestions/ui/ReadyScreen';
import { useParams } from '../../wide/menu';
import { nav } from '../../wide/nav';
import { uncappedStyles } from '../../ui/textSize';
import { ACCENT, Section } from './rows';
import type { SettingsSection } from '../sections';

const F = uncappedStyles({ f14: { fontSize: 14 }, f15: { fontSize: 15 } });
const DONE_MS = 2000;
const TAB_DELAY = 300;
const SHEET_DELAY = 400;

/** The area's done mark: shown for 2 s after each addition. */
function useDoneMark(): [boolean, () => void] {
  const [on, setOn] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => { if (timer.current) clearTimeout(timer.current); }, []);
  const mark = useCallback(() => {
    setOn(true);
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(() => setOn(false), DONE_MS);
  }, []);
  return [on, mark];
}

function Area({ id, title, icon, hint, children }: { id: SettingsSection; title: string; icon: Parameters<typeof Section>[0]['icon']; hint: string; children: (mark: () => void) => ReactNode }) {
  const { t } = useStore();
  const [done, mark] = useDoneMark();
  return (
    <Section id={id} title={title} icon={icon} hint={hint}>
      {done ? <Text role="status" style={[F.f14, { color: '#2FA866', fontWeight: '700' }]}>{t('settings.done')}</Text> : null}
      {children(mark)}
    </Section>
  );
}

export { listTakesCard };

type CardKind = (typeof SMART_CARD_TYPES)[number] | 'suppliers';
const CARD_KINDS: readonly CardKind[] = [...SMART_CARD_TYPES, 'suppliers'];

function SmartCardsPart({ onDone }: { onDone: () => void }) {
  const st = useStore();
  const { t } = st;
  const [picking, setPicking] = useState<CardKind | null>(null);
  const [form, setForm] = useState<{ kind: CardKind; listId: string } | null>(null);
  const title = (k: CardKind) => (k === 'suppliers' ? t('x96.supplierCard') : t('smartCards.types.' + k));
  const allow = useCallback((l: Category) => (picking ? listTakesCard(st.state, picking, l) : false), [picking, st.state]);
  return (
    <View role="list" aria-label={t('smartCards.title')}>
      {CARD_KINDS.map((k, i) => (
        <ReadyCard key={k} first={i === 0} glyph="card" title={title(k)} desc={k === 'suppliers' ? t('x102a.sup_desc') : t('smartCards.desc.' + k)} inUse={0}
          onAdd={() => setPicking(k)}
          dragOut={readyOut(st, { card: k }, (place) => 'list' in place && place.list && setForm({ kind: k, listId: place.list }))} />
      ))}
      {picking ? (
        <ListPickerSheet title={title(picking)} heading={t('smartCards.pickList')} hint={t('smartCards.pickHint')} allow={allow}
          onClose={() => setPicking(null)}
          onPick={(listId) => {
            const kind = picking;
            setPicking(null);
            setTimeout(() => setForm({ kind, listId }), SHEET_DELAY);
          }} />
      ) : null}
      {form && form.kind === 'accounting' ? (
        <NameDialog visible title={title('accounting')} placeholder={t('finance.cardSuffix')} confirmLabel={t('menu.save')}
          onClose={() => setForm(null)}
          onConfirm={(name) => {
            st.update((s) => addFinanceCard(s, form.listId, newId(), name));
            playSound('create');
            onDone();
          }} />
      ) : null}
      {form && form.kind !== 'accounting' ? (
        <CardForm title={title(form.kind)} cardType={form.kind} nameLabel={t('listTypes.' + form.kind + '.placeholder')}
          onClose={() => setForm(null)}
          onSave={(name, fields) => {
            const { kind, listId } = form;
            setForm(null);
            let refused: string | undefined;
            st.update((s) => {
              const r = addContactCard(s, kind, listId, name, kind === 'courses' ? { ...fields, courseName: name } : fields);
              refused = r.refusal?.message;
              return r.state;
            });
            if (refused) return showAlert(t(refused), null, [{ text: t('menu.ok') }]);
            playSound('create');
            onDone();
          }} />
      ) : null}
    </View>
  );
}

function NewDrawerButton({ onDone }: { onDone: () => void }) {
  const st = useStore();
  const label = st.t('cabinets.new');
  return (
    <Pressable role="button" aria-label={label} {...hoverTip(label)} style={{ alignSelf: 'flex-start', marginVertical: 6, paddingHorizontal: 14, paddingVertical: 8, borderRadius: 10, backgroundColor: ACCENT }}
      onPress={() => ops.newCabinet(st, () => {
        onDone();
        setTimeout(() => nav.navigate('/cabinets'), TAB_DELAY);
      })}>
      <Text style={[F.f15, { color: '#FFFFFF', fontWeight: '700' }]}>{label}</Text>
    </Pressable>
  );
}

/** The ready-made areas of the settings, in their order. */
export function ReadySections() {
  const { t } = useStore();
  const p = useParams();
  // The parts report done keys; here each area only needs to know that something was added.
  const [keys, setKeys] = useState<string[]>([]);
  const done = (k: string) => keys.includes(k);
  const add = (mark: () => void) => (k: string) => {
    setKeys((d) => (d.includes(k) ? d : [...d, k]));
    mark();
  };
  return (
    <>
      <Area id="readyCores" title={t('x149a.title')} icon="planet-outline" hint={t('x149a.settingsHint')}>
        {(mark) => <ReadyCoresPart done={done} onDone={add(mark)} />}
      </Area>
      <Area id="drawers" title={t('cabinets.title')} icon="file-tray-stacked-outline" hint={t('cabinets.settingsHint')}>
        {(mark) => <NewDrawerButton onDone={mark} />}
      </Area>
      <Area id="readyFolders" title={t('settings.builtinGroups')} icon="folder-outline" hint={t('settings.builtinGroupsHint')}>
        {(mark) => <ReadyGroupsPart done={done} onDone={add(mark)} toCabinet={p.cabinet} />}
      </Area>
      <Area id="readyLists" title={t('settings.suggested')} icon="list-outline" hint={t('settings.suggestedHint')}>
        {(mark) => <ReadyListsPart done={done} onDone={add(mark)} toGroup={p.group} />}
      </Area>
      <Area id="smartCards" title={t('smartCards.title')} icon="id-card-outline" hint={t('smartCards.hint')}>
        {(mark) => <SmartCardsPart onDone={mark} />}
      </Area>
    </>
  );
}
