// The page side of updates: asks the host whether one exists (throttled),
// keeps the popup's quota and installs on request after saving the state.
import { IS_DESKTOP, invoke } from '../bridge';
import { flushState } from '../store/persist';
import { afterShow, ASK_EVERY_MS, parseRecord, quotaOk, RUN_ID, SHOWS_KEY, type ShowRecord } from './quota';

export type UpdateKind = 'desktop';

export interface UpdateDeps {
  desktop: boolean;
  ask: () => Promise<unknown>;
  install: () => Promise<unknown>;
  flush: () => Promise<unknown>;
  storage: Pick<Storage, 'getItem' | 'setItem'> | null;
  now: () => number;
  run: string;
}

function pageStorage(): Storage | null {
  try {
    return typeof localStorage !== 'undefined' ? localStorage : null;
  } catch {
    return null;
  }
}

export class UpdateClient {
  private record: ShowRecord | null = null;
  private inFlight: Promise<UpdateKind | null> | null = null;
  private askedAt: number | null = null;
  private remembered: UpdateKind | null = null;

  constructor(private readonly deps: UpdateDeps) {}

  private readRecord(): ShowRecord {
    if (this.record) return this.record;
    let text: string | null = null;
    try {
      text = this.deps.storage?.getItem(SHOWS_KEY) ?? null;
    } catch {
      text = null;
    }
    this.record = parseRecord(text);
    return this.record;
  }

  async checkAvailable(): Promise<UpdateKind | null> {
    if (!this.deps.desktop) return null;
    try {
      const answer = await this.deps.ask();
      return answer !== null && answer !== undefined && answer !== '' && answer !== false ? 'desktop' : null;
    } catch {
      return null;
    }
  }

  newVersionKind(now = this.deps.now()): Promise<UpdateKind | null> {
    if (!this.deps.desktop) return Promise.resolve(null);
    if (this.inFlight) return this.inFlight;
    if (this.askedAt !== null && now >= this.askedAt && now - this.askedAt < ASK_EVERY_MS) return Promise.resolve(this.remembered);
    this.askedAt = now;
    this.inFlight = this.checkAvailable().then((k) => {
      this.remembered = k;
      this.inFlight = null;
      return k;
    });
    return this.inFlight;
  }

  mayShowUpdate(now = this.deps.now()): boolean {
    return quotaOk(this.readRecord(), now, this.deps.run);
  }

  checkForPrompt(): Promise<UpdateKind | null> {
    return this.mayShowUpdate() ? this.newVersionKind() : Promise.resolve(null);
  }

  claimUpdateShow(now = this.deps.now()): boolean {
    const r = this.readRecord();
    if (!quotaOk(r, now, this.deps.run)) return false;
    this.record = afterShow(r, now, this.deps.run);
    try {
      this.deps.storage?.setItem(SHOWS_KEY, JSON.stringify(this.record));
    } catch {
      // The quota still holds for this page load.
    }
    return true;
  }

  async applyUpdate(kind: UpdateKind | null): Promise<boolean> {
    if (kind !== 'desktop') return false;
    try {
      await this.deps.flush();
      // The host answers null once a bundle is in; any other answer is its failure text.
      const answer = await this.deps.install();
      return answer === null || answer === undefined;
    } catch {
      return false;
    }
  }

  applyAvailable(kind: UpdateKind | null): Promise<boolean> {
    return this.applyUpdate(kind);
  }
}

let page: UpdateClient | null = null;
export function pageUpdates(): UpdateClient {
  page ??= new UpdateClient({
    desktop: IS_DESKTOP,
    ask: () => invoke('check_update'),
    install: () => invoke('install_update'),
    flush: () => flushState({ settle: true, leaving: true }),
    storage: pageStorage(),
    now: () => Date.now(),
    run: RUN_ID,
  });
  return page;
}

/** Tells the host the page started; an installed bundle counts as good from here. */
export function reportReady(): void {
  if (!IS_DESKTOP) return;
  invoke('ota_ready').catch(() => {});
}
