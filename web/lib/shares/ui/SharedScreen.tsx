// The shared screen: an invitation being opened, invitations for my e-mail,
// and the shared folders, lists and drawers.
import { useEffect, useState } from 'react';
import { Pressable, Text, View } from 'react-native';
import { pageAccount } from '../../account/service';
import { hoverTip, useKitDir } from '../../kit';
import { CabinetRow, CoreRow, GroupRow, ListRow } from '../../places/ui/rows';
import { OptionRow } from '../../kit';
import { firstLineTitle } from './invitePlan';
import { formatDate } from '../../i18n/format';
import { Empty, PlaceScreen, SectionTitle, go } from '../../places/ui/bits';
import { useAccount } from '../../router/account';
import { useStore } from '../../store/store';
import { INK } from '../../theme/palette';
import { fetchInvite } from '../cloud';
import { getMe } from '../me';
import { inviteOpen, type Invite } from '../records';
import { EmailInviteBanner } from './EmailInviteBanner';
import { decline, inviteBodyKey, join, joinedText, joinErrorKey, JOIN_TOAST_MS } from './joining';
import { TaskPlaceSheet, withTaskPlace } from './TaskPlaceSheet';
import { SHARED_PAGE, sharedThings } from './sharedLists';
import { anyPinged, clearPing, groupPinged, listPinged, markSharedViewed } from '../pings';
import { ShareNameDialog } from './ShareNameDialog';

export const PENDING_INVITE = 'tallora.pendingInvite';

function stored(): string | null {
  try { return localStorage.getItem(PENDING_INVITE) || null; } catch { return null; }
}
function store(token: string | null): void {
  try { if (token) localStorage.setItem(PENDING_INVITE, token); else localStorage.removeItem(PENDING_INVITE); } catch { /* no storage */ }
}

type Card = { state: 'loading' } | { state: 'gone' } | { state: 'own' } | { state: 'member' } | { state: 'login' } | { state: 'open'; inv: Invite };

function Button({ label, onPress, strong }: { label: string; onPress: () => void; strong?: boolean }) {
  return (
    <Pressable accessibilityRole="button" aria-label={label} onPress={onPress} {...hoverTip(label)}
      style={{ paddingVertical: 8, paddingHorizontal: 16, borderRadius: 10, backgroundColor: strong ? INK.primary : '#FFFFFF', borderWidth: 1.5, borderColor: INK.primary }}>
      <Text style={{ color: strong ? '#FFFFFF' : INK.primary, fontWeight: '700', fontSize: 15 }}>{label}</Text>
    </Pressable>
  );
}

function InviteCard({ token, onDone }: { token: string; onDone: () => void }) {
  const st = useStore();
  const t = st.t;
  const dir = useKitDir();
  const account = useAccount();
  const [card, setCard] = useState<Card>({ state: 'loading' });
  const [askName, setAskName] = useState(false);
  const [askPlace, setAskPlace] = useState(false);
  useEffect(() => {
    if (!account) { setCard({ state: 'login' }); return; }
    let live = true;
    setCard({ state: 'loading' });
    fetchInvite(pageAccount().db, token).then((inv) => {
      if (!live) return;
      const me = getMe();
      if (!inv || inv.usedBy) {
        store(null);
        if (inv?.usedBy && inv.usedBy === me?.uid) { onDone(); return; }
        setCard({ state: 'gone' });
      } else if (!inviteOpen(inv, Date.now())) setCard({ state: 'gone' });
      else if (me && inv.owner === me.uid) setCard({ state: 'own' });
      else if (me && (st.store.getState().shares ?? []).some((s) => s.id === inv.shareId)) setCard({ state: 'member' });
      else setCard({ state: 'open', inv });
    }, () => { if (live) setCard({ state: 'gone' }); });
    return () => { live = false; };
  }, [token, account]); // eslint-disable-line react-hooks/exhaustive-deps

  const close = () => { store(null); onDone(); };
  const box = (children: React.ReactNode) => (
    <View role="region" aria-label={t('share.webTitle')} style={{ gap: 10, padding: 14, borderRadius: 16, backgroundColor: '#F3F4F6', marginVertical: 6 }}>{children}</View>
  );
  const line = (key: string) => <Text style={{ fontSize: 15, color: INK.primary, ...dir.text }}>{t(key)}</Text>;
  if (card.state === 'loading') return box(line('share.inviteLoading'));
  if (card.state !== 'open') {
    const key = { gone: 'share.inviteGone', own: 'share.inviteOwn', member: 'share.inviteMember', login: 'share.inviteLogin' }[card.state];
    return box(
      <>
        {line(key)}
        <View style={{ flexDirection: dir.row, gap: 8 }}>
          {card.state === 'login' ? <Button strong label={t('share.toAccount')} onPress={() => go('/settings')} /> : null}
          <Button label={t('share.webCancel')} onPress={close} />
        </View>
      </>,
    );
  }
  const inv = card.inv;
  const role = t(inv.role === 'view' ? 'share.roleView' : 'share.roleEdit');
  const doJoin = (placed = false) => {
    if (!(st.store.getState().settings.name ?? '').trim()) { setAskName(true); return; }
    if (inv.kind === 'task' && !placed) { setAskPlace(true); return; }
    void join(inv).then(() => { close(); st.notify(joinedText(t, inv), 'people', JOIN_TOAST_MS); },
      (e) => st.notify(t(joinErrorKey(e)), 'alert-circle', JOIN_TOAST_MS));
  };
  return box(
    <>
      <View style={{ flexDirection: dir.row, alignItems: 'center', gap: 10 }}>
        <View style={{ width: 36, height: 36, borderRadius: 18, backgroundColor: INK.primary, alignItems: 'center', justifyContent: 'center' }}>
          <Text style={{ color: '#FFFFFF', fontWeight: '800', fontSize: 17 }}>{(inv.ownerName.trim()[0] ?? '?').toUpperCase()}</Text>
        </View>
        <Text style={{ flex: 1, fontSize: 16, fontWeight: '700', color: INK.primary, ...dir.text }}>{t('share.inviteFrom', { name: inv.ownerName })}</Text>
      </View>
      <Text style={{ fontSize: 15, color: INK.primary, ...dir.text }}>{t(inviteBodyKey(inv), { title: inv.title, role })}</Text>
      <View style={{ flexDirection: dir.row, gap: 8 }}>
        <Button strong label={t('share.join')} onPress={() => doJoin()} />
        <Button label={t('share.decline')} onPress={() => void decline(inv).then(() => { close(); st.notify(t('share.declined'), 'people', JOIN_TOAST_MS); }, (e) => st.notify(t(joinErrorKey(e)), 'alert-circle', JOIN_TOAST_MS))} />
      </View>
      <ShareNameDialog visible={askName} onCancel={() => setAskName(false)} onSaved={() => { setAskName(false); doJoin(); }} />
      {askPlace ? (
        <TaskPlaceSheet title={inv.title} onCancel={() => setAskPlace(false)}
          onJoin={(listId) => { setAskPlace(false); st.update((s) => withTaskPlace(s, inv.shareId, listId), { system: true, undo: false }); doJoin(true); }} />
      ) : null}
    </>,
  );
}

function Section<T>({ title, items, row }: { title: string; items: T[]; row: (x: T) => React.ReactNode }) {
  const { t } = useStore();
  const [shown, setShown] = useState(SHARED_PAGE);
  if (!items.length) return null;
  return (
    <View style={{ gap: 6 }}>
      <SectionTitle text={title} />
      {items.slice(0, shown).map(row)}
      {items.length > shown ? <Button label={t('shared.showMore')} onPress={() => setShown(shown + SHARED_PAGE)} /> : null}
    </View>
  );
}

export function SharedScreen({ invite }: { invite?: string }) {
  const st = useStore();
  const t = st.t;
  const [token, setToken] = useState<string | null>(() => invite || stored());
  useEffect(() => { if (invite) { store(invite); setToken(invite); } }, [invite]);
  const things = sharedThings(st.state);
  // Seen here: the shared mark goes out, and the news marks once the screen is left.
  const pinged = anyPinged(st.state);
  useEffect(() => { if (pinged) st.update((s) => markSharedViewed(s), { remote: true }); }, [pinged]); // eslint-disable-line react-hooks/exhaustive-deps
  const marked = [...things.groups.filter((g) => groupPinged(st.state, g)).map((g) => g.id), ...things.lists.filter((l) => listPinged(st.state, l)).map((l) => l.id)];
  const seen = marked.join(',');
  useEffect(() => () => {
    if (!seen) return;
    st.update((s) => seen.split(',').reduce((acc, id) => clearPing(acc, id), s), { remote: true });
  }, [seen]); // eslint-disable-line react-hooks/exhaustive-deps
  const news = (id: string, row: React.ReactNode) => (
    <View key={id}>
      {row}
    </View>
  );
  const empty = !things.cores.length && !things.groups.length && !things.lists.length && !things.cabinets.length && !things.tasks.length && !things.events.length;
  return (
    <PlaceScreen title={t('shared.title')}>
      {token ? <InviteCard token={token} onDone={() => setToken(null)} /> : null}
      <EmailInviteBanner />
      <Section title={t('x154a.sharedCores')} items={things.cores} row={(c) => <CoreRow key={c.id} core={c} />} />
      <Section title={t('shared.groupsTitle')} items={things.groups} row={(g) => news(g.id, <GroupRow group={g} />)} />
      <Section title={t('shared.listsTitle')} items={things.lists} row={(l) => news(l.id, <ListRow list={l} />)} />
      <Section title={t('shared.cabinetsTitle')} items={things.cabinets} row={(k) => <CabinetRow key={k.id} cabinet={k} />} />
      <Section title={t('taskx.sharedTasks')} items={things.tasks} row={(task) => (
        <OptionRow key={task.id} icon="checkbox-outline" label={firstLineTitle(task.text)} onPress={() => go('/category/' + encodeURIComponent(task.categoryId))} />
      )} />
      <Section title={t('x131s.sharedEvents')} items={things.events} row={(e) => (
        <OptionRow key={e.id} icon="calendar-outline" label={`${firstLineTitle(e.text)} · ${formatDate(st.lang, new Date(e.date + 'T00:00'))}`} onPress={() => go('/calendar')} />
      )} />
      {empty ? (
        <>
          <Empty text={t('shared.empty')} />
          <Text style={{ color: '#6B7280', fontSize: 14, textAlign: 'center' }}>{t('share.emptyHint')}</Text>
        </>
      ) : null}
    </PlaceScreen>
  );
}
