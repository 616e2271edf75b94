// Moving a folder into or out of a drawer, with the share questions first.
import { cannotDo } from '../alerts/cannotDo';
import { showAlert } from '../alerts/queue';
import { cabinetMoveDecision, cabinetOf, moveGroupToCabinet, type CabinetMovePlan } from '../organizer/hierarchy';
import { shareById, shareOfGroup, shareOfList } from '../shares/records';
import type { Params } from '../i18n/translate';
import type { AppState, ShareRecord } from '../store/types';

const shareOfCabinet = (s: AppState, id: string | null | undefined): ShareRecord | undefined => {
  const k = id ? s.cabinets.find((x) => x.id === id) : undefined;
  return k?.shareId ? shareById(s, k.shareId) : undefined;
};

const foreign = (sh: ShareRecord | undefined) => !!sh && sh.role !== 'owner';

/** What sharing allows for the move, in the order the checks are made. */
export function cabinetMovePlan(s: AppState, groupId: string, cabinetId: string | null | undefined): CabinetMovePlan {
  const current = cabinetOf(s, groupId)?.id ?? null;
  if (current === (cabinetId ?? null)) return { empty: true };
  const from = shareOfCabinet(s, current);
  const to = shareOfCabinet(s, cabinetId);
  if (foreign(from) || foreign(to)) return { blocked: 'owner' };
  const g = s.groups.find((x) => x.id === groupId);
  const own = shareOfGroup(s, groupId);
  if (to && (foreign(own) || (g?.listIds ?? []).some((id) => foreign(shareOfList(s, id))))) return { blocked: 'others' };
  if (!from) return { shared: false };
  const mine = own && own.role === 'owner' && own.id !== from.id ? own : undefined;
  const direct = !!mine && (!mine.parent || (mine.members ?? []).some((m) => m.role !== 'owner' && !m.auto));
  if (mine && direct) return { shared: true, keepOwnShare: true };
  return mine && mine.parent === from.id ? { shared: true, stopChildShare: mine.id } : { shared: true };
}

export interface MoveContext {
  state: AppState;
  update: (fn: (s: AppState) => AppState) => boolean;
  t: (key: string, params?: Params) => string;
  names: { folder: string; drawer: (id: string) => string };
  /** Stops a share for the signed-in user; failures are ignored. */
  stopShare?: (shareId: string) => Promise<unknown> | void;
}

/** Runs the move after its checks; refusals and the question come `delay` ms later. */
export function moveGroupToCabinetChecked(c: MoveContext, groupId: string, cabinetId: string | null | undefined, onDone?: () => void, delay = 0): void {
  const current = cabinetOf(c.state, groupId)?.id ?? null;
  const plan = cabinetMovePlan(c.state, groupId, cabinetId);
  const d = cabinetMoveDecision(c.state, groupId, cabinetId, plan, { folder: c.names.folder, drawer: current ? c.names.drawer(current) : '' });
  const run = (stop?: string) => {
    c.update((s) => moveGroupToCabinet(s, groupId, cabinetId ?? null));
    if (stop && c.stopShare) {
      try {
        void Promise.resolve(c.stopShare(stop)).catch(() => undefined);
      } catch {
        // Stopping the old share is best effort.
      }
    }
    onDone?.();
  };
  const later = (fn: () => void): void => {
    if (delay) setTimeout(fn, delay);
    else fn();
  };
  switch (d.kind) {
    case 'none':
      return;
    case 'run':
      return run(d.stopShare);
    case 'refuse':
      return cannotDo(c.t, c.t(d.message), delay);
    case 'confirm':
      return later(() =>
        showAlert(c.t(d.title, d.params), c.t(d.body, d.params), [
          { text: c.t(d.buttons[0]), style: 'cancel' },
          { text: c.t(d.buttons[1]), style: 'destructive', onPress: () => run(d.stopShare) },
        ]),
      );
  }
}
