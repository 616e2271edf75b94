// The share dialog of a list, folder, drawer, core, task or calendar event:
// invitations by e-mail or link, the invitations waiting, and the members with
// what may be done to them.
import { useCallback, useEffect, useState } from 'react';
import { Pressable, Text, TextInput, View } from 'react-native';
import { pageAccount } from '../../account/service';
import { showAlert } from '../../alerts/queue';
import { CARET, OptionRow, OptionsSheet, SectionLabel, hoverTip, useKitDir } from '../../kit';
import { useAccount } from '../../router/account';
import { go } from '../../places/ui/bits';
import { useStore } from '../../store/store';
import type { ShareMember, ShareRecord } from '../../store/types';
import { INK } from '../../theme/palette';
import { cancelInvite, createInvite, makeAdmin, pendingInvites, removeMember, setMemberRole } from '../cloud';
import { inviteUrl } from '../links';
import { getMe } from '../me';
import { isAdmin, memberName, shareById, shareErrorKey, type Invite, type InviteKind } from '../records';
import { listShareId } from '../../sync/docs';
import { coreMetaOf } from '../coreShares';
import { currentShareLocal } from '../scopes';
import { wrapEventForShare, unwrapEvent } from '../../calendar/events';
import { logAction } from '../../organizer/tasks';
import { newId } from '../../store/ids';
import { unwrapTask, wrapTaskForShare } from '../taskShares';
import { allowedRoles, dialogShare, firstLineTitle, inviteDate, inviteRefusal, newShareRecord, wrapperOf, type DialogKind } from './invitePlan';
import { askLeave } from './leave';
import { shareText } from './shareText';
import { ShareNameDialog } from './ShareNameDialog';

export interface ShareDialogProps {
  visible: boolean;
  onClose: () => void;
  kind: DialogKind;
  id: string;
}

const roleKey = (r: string) => (r === 'owner' ? 'share.owner' : r === 'view' ? 'share.roleView' : 'share.roleEdit');

function inviteKindOf(share: ShareRecord, kind: DialogKind): InviteKind {
  if (kind === 'task' || kind === 'event') return kind;
  if (share.core) return 'core';
  if (share.kind === 'cabinet') return 'cabinet';
  return share.kind === 'group' ? 'group' : 'list';
}

/** The name the dialog is about: a list inside someone's folder share shows that folder. */
function useItemName(kind: DialogKind, id: string, share: ShareRecord | undefined): string {
  const st = useStore();
  const s = st.state;
  const nameOf = (k: string, x: string): string => {
    if (k === 'list') { const l = s.categories.find((c) => c.id === x); return l ? st.categoryName(l) : ''; }
    if (k === 'group') { const g = s.groups.find((c) => c.id === x); return g ? st.groupName(g) : ''; }
    if (k === 'task') return firstLineTitle(s.tasks.find((c) => c.id === x)?.text);
    if (k === 'event') return firstLineTitle((s.journal ?? []).find((c) => c.id === x)?.text);
    if (k === 'core') return (s.cores ?? []).find((c) => c.id === x)?.name ?? '';
    return (s.cabinets ?? []).find((c) => c.id === x)?.name ?? '';
  };
  if (share && share.rootId !== id && kind !== 'task' && kind !== 'event' && kind !== 'core') return nameOf(share.kind === 'cabinet' ? 'cabinet' : share.kind === 'group' ? 'group' : 'list', share.rootId) || nameOf(kind, id);
  return nameOf(kind, id);
}

function SmallButton({ label, onPress, selected, danger }: { label: string; onPress: () => void; selected?: boolean; danger?: boolean }) {
  return (
    <Pressable accessibilityRole="button" aria-label={label} aria-selected={selected ? true : undefined} onPress={onPress} {...hoverTip(label)}
      style={{ paddingVertical: 8, paddingHorizontal: 12, borderRadius: 10, borderWidth: 1.5, borderColor: selected ? INK.primary : '#D1D5DB', backgroundColor: selected ? '#EEF2FF' : '#FFFFFF' }}>
      <Text style={{ fontSize: 15, fontWeight: selected ? '700' : '500', color: danger ? INK.danger : INK.primary }}>{label}</Text>
    </Pressable>
  );
}

export function ShareDialog({ visible, onClose, kind, id }: ShareDialogProps) {
  const st = useStore();
  const t = st.t;
  const dir = useKitDir();
  const account = useAccount();
  const share = dialogShare(st.state, kind, id);
  const name = useItemName(kind, id, share);
  const roles = allowedRoles(share);
  const [role, setRole] = useState<'edit' | 'view'>(roles[0]);
  const [email, setEmail] = useState('');
  const [busy, setBusy] = useState(false);
  const [sent, setSent] = useState<string | null>(null);
  const [pending, setPending] = useState<Invite[]>([]);
  const [open, setOpen] = useState<string | null>(null);
  const [askName, setAskName] = useState<null | (() => void)>(null);
  const me = getMe();
  const owner = share?.role === 'owner';
  const signedIn = !!account && !!me;

  useEffect(() => { if (!roles.includes(role)) setRole(roles[0]); }, [roles.join(), role]); // eslint-disable-line react-hooks/exhaustive-deps

  const refresh = useCallback(() => {
    const s = dialogShare(st.store.getState(), kind, id);
    const m = getMe();
    if (!s || !m || s.owner !== m.uid) { setPending([]); return; }
    pendingInvites(pageAccount().db, s.id, m.uid).then(setPending, () => setPending([]));
  }, [st.store, kind, id]);
  useEffect(() => { if (visible) refresh(); }, [visible, share?.id, refresh]);

  const alertError = (key: string) => showAlert(t('share.errTitle'), t(key), [{ text: t('share.webCancel') }]);
  const flash = (key: string) => { setSent(t(key)); setTimeout(() => setSent(null), 3000); };

  const withName = (run: () => void) => {
    if ((st.store.getState().settings.name ?? '').trim()) run();
    else setAskName(() => run);
  };

  const invite = (byEmail: boolean) => withName(() => void send(byEmail));
  async function send(byEmail: boolean) {
    const m = getMe();
    if (!m || busy) return;
    const state = st.store.getState();
    const r = inviteRefusal(state, { kind, id, email: byEmail ? email : undefined, myEmail: m.email });
    if ('refuse' in r) { if (r.refuse !== 'skip') alertError(r.refuse); return; }
    const cur = dialogShare(state, kind, id);
    const single = kind === 'task' || kind === 'event';
    // A task or event travels through a hidden wrapper list, made before the share.
    let wrapper = '';
    if (single && !cur) {
      wrapper = wrapperOf(state, kind, id) || newId();
      const w = wrapper;
      st.update((s) => (kind === 'task' ? wrapTaskForShare(s, id, w, name) : wrapEventForShare(s, id, w, name)), { system: true, undo: false });
    }
    const rootId = cur ? cur.rootId : single ? wrapper : id;
    const k = kind === 'cabinet' ? (state.cabinets ?? []).find((x) => x.id === id) : undefined;
    const cab = !cur && k ? { name: k.name, groupIds: [...k.groupIds], kids: {} } : undefined;
    const core = kind === 'core' && !cur ? coreMetaOf(state, id) : undefined;
    setBusy(true);
    try {
      const res = await createInvite(pageAccount().db, {
        shareId: cur?.id ?? null, kind: cur ? inviteKindOf(cur, kind) : kind, task: single ? id : undefined, rootId, cab, coreMeta: core,
        title: name, role: roles.includes(role) ? role : 'view', me: m, email: r.email,
      });
      if (res.created) {
        const rec = newShareRecord(res.shareId, kind, rootId, m, cab, { task: single ? id : undefined, core });
        st.update((s) => {
          const next = currentShareLocal().setShares(s, [...(s.shares ?? []).filter((x) => x.id !== rec.id), rec]);
          return kind === 'task' ? logAction(next, id, 'shared') : next;
        });
      }
      if (byEmail) { setEmail(''); flash('emailInvite.sent'); }
      else {
        const key = { group: 'share.messageGroup', cabinet: 'cabinetShare.message', task: 'taskx.messageTask', event: 'x131s.messageEvent', core: 'x149s.message', list: 'share.messageList' }[kind];
        if (await shareText(t(key, { name: m.name, title: name, url: inviteUrl(res.token) }), t, st.notify)) flash('share.linkSent');
      }
      refresh();
    } catch (e) {
      // A wrapper made for this attempt goes again, unless a share holds it by now.
      if (wrapper) {
        const w = wrapper;
        st.update((s) => (shareById(s, listShareId(s, w)) ? s : kind === 'task' ? unwrapTask(s, w) : unwrapEvent(s, w)), { system: true, undo: false });
      }
      alertError(shareErrorKey(e));
    } finally {
      setBusy(false);
    }
  }

  const confirm = (title: string, body: string, run: () => Promise<unknown>, done?: string) =>
    showAlert(title, body, [
      { text: t('share.webCancel'), style: 'cancel' },
      { text: title, style: 'destructive', onPress: () => void run().then(() => { if (done) st.notify(t(done)); }, (e) => alertError(shareErrorKey(e))) },
    ]);

  const memberRows = (m: ShareMember) => {
    if (!share || !me || m.uid === me.uid || m.uid === share.owner) return null;
    const mayManage = owner || (isAdmin(share, me.uid) && !isAdmin(share, m.uid));
    if (!mayManage || open !== m.uid) return null;
    const db = pageAccount().db;
    const other = m.role === 'view' ? 'edit' : 'view';
    return (
      <View style={{ paddingStart: 16 }}>
        {owner ? <OptionRow icon="swap-horizontal" label={t('share.makeRole', { role: t(roleKey(other)) })} onPress={() => void setMemberRole(db, share.id, m.uid, other).catch((e) => alertError(shareErrorKey(e)))} /> : null}
        {!isAdmin(share, m.uid) ? <OptionRow icon="key" label={t('share.makeAdmin')} onPress={() => confirm(t('share.makeAdminTitle'), t('share.makeAdminBody'), () => makeAdmin(db, share.id, m.uid), 'share.madeAdmin')} /> : null}
        <OptionRow icon="person-remove" danger label={t('share.remove')} onPress={() => confirm(t('share.removeTitle'), t('share.removeBody'), () => removeMember(db, share.id, m.uid))} />
      </View>
    );
  };

  const leave = () => { if (share) askLeave(st, share, name, onClose); };

  const hint = kind === 'cabinet' ? 'cabinetShare.hint' : kind === 'core' ? 'x149s.hint' : null;
  return (
    <>
      <OptionsSheet visible={visible && !askName} title={t('share.title', { name })} onClose={onClose}>
        {!signedIn ? (
          <OptionRow icon="person-circle" label={t('share.toAccount')} onPress={() => { onClose(); go('/settings'); }} />
        ) : (
          <>
            {share && share.owner !== me!.uid ? (
              <Text style={{ color: INK.secondary, fontSize: 14, ...dir.text }}>{t('shared.withMe', { name: memberName(share, share.owner ?? '') || t('share.someone') })} · {t(roleKey(share.role))}</Text>
            ) : null}
            <SectionLabel>{t('share.roleLabel')}</SectionLabel>
            <View style={{ flexDirection: dir.row, gap: 8 }}>
              {roles.map((r) => <SmallButton key={r} label={t(roleKey(r))} selected={role === r} onPress={() => setRole(r)} />)}
            </View>
            {share?.role === 'view' ? <Text style={{ color: INK.secondary, fontSize: 13, ...dir.text }}>{t('share.viewInvite')}</Text> : null}
            <View style={{ flexDirection: dir.row, gap: 8, alignItems: 'center' }}>
              <TextInput {...CARET} aria-label={t('emailInvite.field')} placeholder={t('emailInvite.field')} value={email} onChangeText={setEmail}
                inputMode="email" autoCapitalize="none" onSubmitEditing={() => invite(true)} {...hoverTip(t('emailInvite.field'))}
                style={{ flex: 1, minWidth: 0, fontSize: 16, paddingVertical: 9, paddingHorizontal: 10, borderWidth: 1, borderColor: '#D1D5DB', borderRadius: 10, color: INK.primary, ...dir.input }} />
              <SmallButton label={t('emailInvite.send')} selected onPress={() => invite(true)} />
            </View>
            {sent ? <Text role="status" style={{ color: '#047857', fontSize: 14, ...dir.text }}>{sent}</Text> : null}
            <OptionRow icon="link" label={t('share.sendLink')} onPress={() => invite(false)} />
            <Text style={{ color: INK.secondary, fontSize: 13, ...dir.text }}>{t('share.linkHint')}</Text>
            {hint ? <Text style={{ color: INK.secondary, fontSize: 13, ...dir.text }}>{t(hint)}</Text> : null}
            {pending.length ? <SectionLabel>{t('share.pending')}</SectionLabel> : null}
            {pending.map((p) => {
              const label = p.email
                ? t('emailInvite.row', { email: p.email, role: t(roleKey(p.role)), date: inviteDate(p.expiresAt, st.lang) }) + (p.declined ? ' · ' + t('emailInvite.declinedMark') : '')
                : t('share.pendingRow', { role: t(roleKey(p.role)), date: inviteDate(p.expiresAt, st.lang) });
              return (
                <View key={p.token} style={{ flexDirection: dir.row, alignItems: 'center', gap: 8 }}>
                  <Text style={{ flex: 1, fontSize: 15, color: INK.primary, ...dir.text }}>{label}</Text>
                  <SmallButton danger label={t('share.cancelLink')} onPress={() => void cancelInvite(pageAccount().db, p.token).then(refresh, (e) => alertError(shareErrorKey(e)))} />
                </View>
              );
            })}
            {share?.members?.length ? <SectionLabel>{t('share.members')}</SectionLabel> : null}
            {(share?.members ?? []).map((m) => {
              const who = (m.name || (m.email ?? '').split('@')[0]) + (owner && m.email ? ' · ' + m.email : '');
              const r = (m.admin && m.uid !== share!.owner ? t('share.admin') : '') + t(roleKey(m.uid === share!.owner ? 'owner' : m.role));
              return (
                <View key={m.uid}>
                  <OptionRow icon="person" label={`${who} · ${r}`} onPress={() => setOpen(open === m.uid ? null : m.uid)} />
                  {memberRows(m)}
                </View>
              );
            })}
            {share && !owner ? <OptionRow icon="exit" danger label={t('share.leave')} onPress={leave} /> : null}
          </>
        )}
      </OptionsSheet>
      <ShareNameDialog visible={!!askName} onCancel={() => setAskName(null)} onSaved={() => { const run = askName; setAskName(null); run?.(); }} />
    </>
  );
}
