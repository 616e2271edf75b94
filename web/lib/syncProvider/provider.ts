// Keeps the signed-in account's data and the cloud in step for as long as
// the page lives: the user scope (full or delta load, live changes, delayed
// pushes), the account's language, and the moments an account signs in,
// switches or signs out. The account's shares open their own scopes beside
// it; openShares names them.
import { doc, onSnapshot, serverTimestamp, setDoc, updateDoc } from '../cloud/index';
import type { AccountService, Account } from '../account/service';
import type { RecordStore } from '../store/core';
import { signedOutState } from '../store/initial';
import { takeDeleteChoice } from '../account/deleteChoice';
import { wipeDeviceData } from '../account/wipe';
import { deletedHere, hashOf, unsentTrash } from '../store/recordKeys';
import type { AppState } from '../store/types';
import type { SyncedMap } from '../sync/book';
import { applyUserDocs, carryNewSettings, META_KEY, PERSONAL_PREFIX, reconcile, resetSince, SETTINGS_KEY, toDocs, userDocKeys } from '../sync/docs';
import { deltaCheckFor, prepareDeltaCheck, tooManyMissingIn, type DeltaCheck } from '../sync/missing';
import { defaultSyncEnv, openScope, pushScope, PUSH_DELAY_MS, userScope, type Change, type PushResult, type SyncEnv } from '../sync/syncer';
import { localCopies, type LocalCopies } from './localCopy';
import { setMe } from '../shares/me';
import { ShareScopes } from '../shares/scopes';

export interface ProviderDeps {
  account: AccountService;
  store: RecordStore;
  env?: SyncEnv;
  copies?: LocalCopies;
  pushDelay?: number;
  /** Wipes what this device holds of an account. */
  wipe?: (uid: string, copies: LocalCopies) => Promise<void>;
  /** A kept copy at sign-out could not be saved: the state stays and the user is told. */
  onKeepFailed?: () => void;
}

/** A newer reset from another device: the cloud's mark is set, differs, and is not older than ours. */
export function newerReset(localAt: string | null | undefined, metaJson: string | null | undefined): boolean {
  if (!resetSince(localAt, metaJson)) return false;
  try {
    const remote = Date.parse(JSON.parse(metaJson!).lastResetAt);
    const mine = Date.parse(localAt ?? '');
    return !(Number.isFinite(remote) && Number.isFinite(mine) && mine > remote);
  } catch {
    return true;
  }
}

type Acct = Account | null | undefined;

export class SyncProvider {
  readonly env: SyncEnv;
  private readonly account: AccountService;
  private readonly store: RecordStore;
  private readonly copies: LocalCopies;
  private readonly pushDelay: number;
  private acct: Acct = undefined;
  private lastUid: string | null = null;
  private lastWasGuest = false;
  private signedOutByGuard: string | null = null;
  private userKnown: SyncedMap = new Map();
  /** The device's side of a delta's check, made while the delta was on its way. */
  private deltaCheck: DeltaCheck | null = null;
  private personalDocs = new Map<string, string>();
  userReady = false;
  sharesReady = false;
  openShares: string[] = [];
  private stopUser: (() => void) | null = null;
  private shareScopes: ShareScopes | null = null;
  private stopLang: (() => void) | null = null;
  private scopeUid: string | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private inFlight = 0;
  private langAt = 0;
  private langApplied: string | null = null;
  private seenLang: string | null | undefined = undefined;
  private offs: (() => void)[] = [];
  private lastState: AppState | null = null;
  /** Share id -> the member name last sent there, so a name goes once per change. */
  private namesSent = new Map<string, string>();
  private running = false;
  /** Load kinds and push results, for whoever watches the provider. */
  loads: ('full' | 'delta' | 'refused')[] = [];
  pushes: PushResult[] = [];

  constructor(private readonly deps: ProviderDeps) {
    this.account = deps.account;
    this.store = deps.store;
    this.env = deps.env ?? defaultSyncEnv();
    this.copies = deps.copies ?? localCopies();
    this.pushDelay = deps.pushDelay ?? PUSH_DELAY_MS;
  }

  start(): void {
    if (this.running) return;
    this.running = true;
    this.account.setSignOutGuard(() => {
      const a = this.account.current();
      if (a && !a.isAnonymous) this.signedOutByGuard = a.uid;
      return true;
    });
    this.offs.push(this.account.subscribe((a) => this.onAccount(a)));
    this.offs.push(this.store.subscribe(() => this.onStore()));
    this.onStore();
  }

  stop(): void {
    this.running = false;
    for (const f of this.offs.splice(0)) f();
    this.account.setSignOutGuard(null);
    this.closeUser();
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
  }

  private wipe(uid: string): Promise<void> {
    return (this.deps.wipe ?? ((u, c) => wipeDeviceData(u, undefined, c)))(uid, this.copies);
  }

  private get state(): AppState {
    return this.store.getState();
  }
  private apply(fn: (s: AppState) => AppState): void {
    this.store.update(fn, { remote: true });
  }

  // ---------- account ----------

  private onAccount(a: Account | null): void {
    const prev = this.acct;
    this.acct = a;
    const uid = a?.uid ?? null;
    if (prev !== undefined && (prev?.uid ?? null) === uid) return; // a token refresh
    if (!this.store.isReady()) return; // handled once the store is ready
    this.transition();
  }

  private transition(): void {
    const a = this.acct;
    if (a === undefined) return;
    if (a === null) {
      if (this.lastUid) {
        const gone = this.lastUid;
        const wasGuest = this.lastWasGuest;
        const byGuard = this.signedOutByGuard === gone;
        // An account deleted from this device: its copy is kept or wiped as the user chose.
        const choice = takeDeleteChoice(gone);
        this.closeUser();
        void this.env.book.clearSynced();
        this.env.status.reset();
        const owner = this.state.settings.accountUid;
        const replace = () => {
          // Another account's state is not this sign-out's to clear.
          const now = this.state.settings.accountUid;
          if (now && now !== gone) return;
          this.apply((s) => signedOutState(s));
          // Undo must not bring the signed-out account's records back.
          this.store.undo.clear();
        };
        if (owner && owner !== gone) {
          // nothing of this account is on screen
        } else if (choice === 'wipe') {
          void this.wipe(gone).catch(() => {}).then(replace);
        } else if (wasGuest || byGuard) {
          replace();
        } else if (choice === 'keep') {
          const state = this.state;
          void this.copies.keep(gone, state).catch(() => 'failed' as const).then((r) => {
            if (r === 'failed') this.deps.onKeepFailed?.();
            else replace();
          });
        } else {
          replace();
        }
        this.signedOutByGuard = null;
      }
      this.lastUid = null;
      this.lastWasGuest = false;
      return;
    }
    const owner = this.state.settings.accountUid;
    if (owner && owner !== a.uid) {
      void this.copies.keep(owner, this.state).catch(() => 'failed');
      void this.env.book.clearSynced();
    }
    if (owner !== a.uid) {
      this.apply((s) => {
        const base = s.settings.accountUid && s.settings.accountUid !== a.uid ? signedOutState(s) : s;
        return { ...base, settings: { ...base.settings, accountUid: a.uid } };
      });
    }
    this.lastUid = a.uid;
    this.lastWasGuest = a.isAnonymous;
    this.openUser();
  }

  // ---------- store ----------

  private onStore(): void {
    if (!this.running) return;
    const s = this.state;
    if (s === this.lastState) return;
    const first = this.lastState === null;
    this.lastState = s;
    if (this.store.isReady() && this.acct && this.scopeUid !== this.acct.uid) this.transition();
    // Other members see the settings name as it is now.
    if (this.acct && this.scopeUid === this.acct.uid) setMe({ uid: this.acct.uid, name: s.settings.name, email: this.acct.email });
    this.languageChanged(first);
    this.updateMemberNames();
    if (this.acct && this.scopeUid === this.acct.uid) this.shareScopes?.recheckHeld();
    this.schedulePush();
  }

  // ---------- member names ----------

  /** The other members see my settings name in every share I am in. */
  private updateMemberNames(): void {
    const a = this.acct;
    if (!a || this.scopeUid !== a.uid || this.env.switches.isSyncPaused()) return;
    const name = (this.state.settings.name ?? '').trim();
    if (!name) return;
    for (const share of this.state.shares ?? []) {
      const mine = share.members?.find((m) => m.uid === a.uid);
      if (!mine || mine.name === name || this.namesSent.get(share.id) === name) continue;
      this.namesSent.set(share.id, name);
      void updateDoc(doc(this.account.db, 'shares', share.id), `members.${a.uid}.name`, name).catch(() => {
        // Tried again at the next change.
        if (this.namesSent.get(share.id) === name) this.namesSent.delete(share.id);
      });
    }
  }

  // ---------- language ----------

  private languageChanged(first: boolean): void {
    if (!this.store.isReady()) return;
    const lang = this.state.settings.language;
    const before = this.seenLang;
    this.seenLang = lang;
    if (first || before === undefined || before === lang || !lang || lang === this.langApplied || !this.acct) return;
    this.langApplied = lang;
    this.langAt = this.env.now();
    void setDoc(doc(this.account.db, 'users', this.acct.uid), { lang: { code: lang, at: this.langAt } }, { merge: true }).catch(() => {});
  }

  private watchLanguage(uid: string): void {
    this.stopLang?.();
    this.stopLang = onSnapshot(
      doc(this.account.db, 'users', uid),
      (s) => {
        const lang = (s.data() as { lang?: { code?: unknown; at?: unknown } } | undefined)?.lang;
        if (!lang || typeof lang.at !== 'number' || !(lang.at > this.langAt) || typeof lang.code !== 'string' || !lang.code) return;
        this.langAt = lang.at;
        this.langApplied = lang.code;
        if (lang.code !== this.state.settings.language) {
          const code = lang.code;
          this.seenLang = code;
          this.apply((st) => ({ ...st, settings: { ...st.settings, language: code } }));
        }
      },
      () => {},
    );
  }

  // ---------- user scope ----------

  private closeUser(): void {
    this.stopUser?.();
    this.stopUser = null;
    this.stopLang?.();
    this.stopLang = null;
    this.shareScopes?.stop();
    this.shareScopes = null;
    this.openShares = [];
    setMe(null);
    this.namesSent.clear();
    this.scopeUid = null;
    this.userReady = false;
    this.sharesReady = false;
  }

  private openUser(): void {
    const a = this.acct;
    if (!a || !this.store.isReady()) return;
    if (this.scopeUid === a.uid && this.stopUser) return;
    this.closeUser();
    const uid = a.uid;
    this.scopeUid = uid;
    this.userKnown = new Map();
    this.personalDocs = new Map();
    const db = this.account.db;
    void setDoc(doc(db, 'users', uid), { updatedAt: serverTimestamp() }, { merge: true }).catch(() => {});
    this.env.status.reset();
    this.watchLanguage(uid);
    setMe({ uid, name: this.state.settings.name, email: a.email });
    this.shareScopes = new ShareScopes(db, uid, { getState: () => this.state, update: (fn) => this.apply(fn) }, this.env, (ids) => {
      this.openShares = ids;
      this.schedulePush();
    }, (k) => this.userKnown.has(k));
    this.shareScopes.start();
    const scope = userScope(db, uid);
    this.stopUser = openScope(
      scope.path,
      scope.items,
      scope.deletes,
      {
        isPaused: () => this.env.switches.isSyncPaused(),
        onOnline: (online, reached) => {
          this.env.status.online(online);
          if (reached) this.env.status.reached();
        },
        onFull: (docs, synced) => this.onFull(scope.path, docs, synced),
        prepareDelta: (synced) => {
          this.deltaCheck = prepareDeltaCheck(this.state, synced);
        },
        onDelta: (d) => this.onDelta(scope.path, d.changed, d.gone, d.synced),
        onChanges: (changes) => this.onChanges(scope.path, changes),
        onDeleted: (keys) => {
          const gone = keys.filter((k) => this.userKnown.has(k));
          for (const k of gone) {
            this.userKnown.delete(k);
            this.personalDocs.delete(k);
          }
          this.env.book.markSynced(scope.path, [], gone);
          if (gone.length) this.apply((s) => applyUserDocs(s, gone.map((k) => [k, null] as [string, null])));
        },
        onError: () => {
          this.userReady = false;
          this.sharesReady = true;
        },
      },
      true,
      this.env,
    );
  }

  private notePersonal(key: string, j: string | null): void {
    if (!key.startsWith(PERSONAL_PREFIX)) return;
    if (j === null) this.personalDocs.delete(key);
    else this.personalDocs.set(key, j);
  }

  private onFull(path: string, docs: [string, string][], synced: SyncedMap | undefined): void {
    this.userKnown = new Map(docs.map(([k, j]) => [k, hashOf(j)]));
    this.personalDocs = new Map(docs.filter(([k]) => k.startsWith(PERSONAL_PREFIX)));
    const remote = new Map(docs);
    this.apply((old) => {
      const reset = newerReset(old.lastResetAt, remote.get(META_KEY));
      const r = reconcile(toDocs(old).user, remote, synced ?? null, reset);
      const gone = new Set(r.gone);
      const deleted = deletedHere(old, remote, synced ?? null, hashOf, { reset, trashGone: (k) => gone.has(k) });
      let next = applyUserDocs(old, docs.filter(([k]) => !r.keepLocal.has(k) && !deleted.has(k)));
      next = applyUserDocs(next, r.gone.map((k) => [k, null] as [string, null]));
      if (!synced) next = carryNewSettings(old, next, remote.get(SETTINGS_KEY));
      return next;
    });
    this.env.book.setSynced(path, docs);
    this.loads.push('full');
    this.userReady = true;
    this.sharesReady = true;
    this.schedulePush();
  }

  private onDelta(path: string, changed: { key: string; j: string }[], gone: string[], synced: SyncedMap): boolean {
    // Only which keys the device holds matters here: writing out every record would cost the whole state.
    const current = this.state;
    const check = deltaCheckFor(this.deltaCheck, current, synced);
    this.deltaCheck = null;
    const local = check.local;
    if (changed.some((c) => c.key === META_KEY && newerReset(this.state.lastResetAt, c.j)) || tooManyMissingIn(check, synced, gone)) {
      this.loads.push('refused');
      return false;
    }
    this.userKnown = new Map(synced);
    for (const c of changed) {
      this.userKnown.set(c.key, hashOf(c.j));
      this.notePersonal(c.key, c.j);
    }
    for (const k of gone) {
      this.userKnown.delete(k);
      this.notePersonal(k, null);
    }
    const goneSet = new Set(gone);
    this.apply((s) => {
      const here = s === current ? local : userDocKeys(s);
      const deleted = deletedHere(s, new Map(changed.map((c) => [c.key, c.j])), synced, hashOf, { trashGone: (k) => goneSet.has(k) });
      const out: [string, string | null][] = [];
      for (const c of changed) {
        if (deleted.has(c.key)) continue;
        const h = hashOf(c.j);
        // Unchanged in the cloud since the last sync: the local copy stands (changed here, ours goes out).
        if (synced.get(c.key) === h && here.has(c.key)) continue;
        out.push([c.key, c.j]);
      }
      for (const k of gone) out.push([k, null]);
      return applyUserDocs(s, out);
    });
    this.env.book.markSynced(path, changed.map((c) => [c.key, c.j] as [string, string]), gone);
    this.loads.push('delta');
    this.userReady = true;
    this.sharesReady = true;
    this.schedulePush();
    return true;
  }

  private onChanges(path: string, changes: Change[]): void {
    this.env.book.markSynced(
      path,
      changes.filter((c) => c.type !== 'removed' && c.j).map((c) => [c.key, c.j!] as [string, string]),
      changes.filter((c) => c.type === 'removed').map((c) => c.key),
    );
    const out: [string, string | null][] = [];
    for (const c of changes) {
      if (c.type === 'removed') {
        if (this.userKnown.has(c.key)) {
          this.userKnown.delete(c.key);
          this.notePersonal(c.key, null);
          out.push([c.key, null]);
        }
      } else if (c.j) {
        this.notePersonal(c.key, c.j);
        const h = hashOf(c.j);
        if (this.userKnown.get(c.key) !== h) {
          this.userKnown.set(c.key, h);
          out.push([c.key, c.j]);
        }
      }
    }
    if (out.length) this.apply((s) => applyUserDocs(s, out));
  }

  // ---------- push ----------

  private schedulePush(): void {
    if (!this.acct || this.env.switches.isSyncPaused() || !this.userReady) return;
    if (this.timer) clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.push();
    }, this.pushDelay);
  }

  async push(): Promise<PushResult | null> {
    const a = this.acct;
    if (!a || !this.userReady || this.env.switches.isSyncPaused()) return null;
    const state = this.state;
    const docs = toDocs(state);
    const unsent = unsentTrash(state, docs.user);
    const shared = new Set<string>();
    for (const m of docs.shares.values()) for (const k of m.keys()) shared.add(k);
    // A personal document goes only while its shared record is here.
    const keep = (k: string) => unsent.has(k) || (k.startsWith(PERSONAL_PREFIX) && !shared.has(k.slice(PERSONAL_PREFIX.length)));
    this.inFlight++;
    try {
      const r = await pushScope(userScope(this.account.db, a.uid), docs.user, this.userKnown, keep, this.env, a.uid);
      this.pushes.push(r);
      await this.shareScopes?.push(state);
      return r;
    } finally {
      this.inFlight--;
    }
  }

  /** Nothing waiting to be sent. */
  idle(): boolean {
    return this.timer === null && this.inFlight === 0;
  }
}
