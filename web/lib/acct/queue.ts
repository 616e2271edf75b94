// The recognition queue: documents waiting to be read on the device that added them, one at a time,
// kept in the ledger's store so that a restart resumes where it stopped.

import type { LedgerStore } from './ledgerFs';

export const QUEUE_PATH = 'local/queue.json';
export const MAX_FINISHED = 200;
export const MAX_TRIES = 3;
export const ERR_MAX = 120;

export type JobState = 'wait' | 'run' | 'done' | 'fail';

export interface RecognitionJob {
  fileId: string;
  cardId: string;
  uri: string;
  name: string;
  mime: string;
  hash: string;
  addedAt: string;
  target?: string;
  by: string;
  state: JobState;
  tries: number;
  at: string;
  err?: string;
}

export type NewJob = Omit<RecognitionJob, 'by' | 'state' | 'tries' | 'at' | 'err'> & Partial<Pick<RecognitionJob, 'by'>>;

export interface Queue {
  load(): Promise<void>;
  enqueue(job: NewJob): boolean;
  kick(): void;
  pause(): void;
  resume(): void;
  stop(): Promise<void>;
  stopped(): boolean;
  retry(fileId: string): boolean;
  list(): RecognitionJob[];
  current(): RecognitionJob | null;
  busy(): boolean;
  pending(): RecognitionJob[];
  subscribe(listener: () => void): () => void;
  /** Resolves when every write so far has reached the store. */
  settled(): Promise<void>;
}

/** The error a job leaves with when the app leaves the foreground or the engine stops: no try is used. */
export const BACKGROUND = 'background';

export function createQueue(o: {
  store: LedgerStore;
  deviceId: string;
  run: (job: RecognitionJob) => Promise<void>;
  foreground?: () => boolean;
  now?: () => number;
  maxTries?: number;
}): Queue {
  const maxTries = o.maxTries ?? MAX_TRIES;
  const now = () => new Date((o.now ?? Date.now)()).toISOString();
  const foreground = o.foreground ?? (() => true);
  let jobs: RecognitionJob[] = [];
  let loaded = false;
  let paused = false;
  let isStopped = false;
  let running: RecognitionJob | null = null;
  let writes: Promise<void> = Promise.resolve();
  const listeners = new Set<() => void>();

  const tell = () => {
    for (const l of [...listeners]) {
      try {
        l();
      } catch {
        /* a listener's fault is its own */
      }
    }
  };
  const write = () => {
    const finished = jobs.filter((j) => j.state === 'done' || j.state === 'fail');
    const drop = new Set(finished.slice(0, Math.max(0, finished.length - MAX_FINISHED)));
    jobs = jobs.filter((j) => !drop.has(j));
    const text = JSON.stringify({ v: 1, jobs });
    writes = writes.then(() => o.store.write(QUEUE_PATH, text)).catch(() => undefined);
    tell();
    return writes;
  };
  const pump = () => {
    if (!loaded || running || paused || isStopped || !foreground()) return;
    const job = jobs.find((j) => j.state === 'wait' && j.by === o.deviceId);
    if (!job) return;
    running = job;
    job.state = 'run';
    job.tries += 1;
    job.at = now();
    delete job.err;
    void write();
    void Promise.resolve()
      .then(() => o.run({ ...job }))
      .then(
        () => {
          if (running !== job) return;
          job.state = 'done';
          delete job.err;
        },
        (e: unknown) => {
          if (running !== job) return;
          const msg = String((e as Error)?.message ?? e ?? 'error').slice(0, ERR_MAX);
          job.err = msg;
          if (msg === BACKGROUND) {
            job.tries = Math.max(0, job.tries - 1);
            job.state = 'wait';
          } else job.state = job.tries >= maxTries ? 'fail' : 'wait';
        },
      )
      .then(() => {
        if (running !== job) return;
        running = null;
        job.at = now();
        void write();
        if (foreground()) pump();
      });
  };
  return {
    async load() {
      let stored: unknown = null;
      try {
        stored = JSON.parse((await o.store.read(QUEUE_PATH)) ?? 'null');
      } catch {
        stored = null;
      }
      const list = stored && typeof stored === 'object' && Array.isArray((stored as { jobs?: unknown }).jobs) ? ((stored as { jobs: RecognitionJob[] }).jobs) : [];
      jobs = list.filter((j) => j && typeof j === 'object' && typeof j.fileId === 'string');
      // A job found running was cut off by the app closing: it goes back in line with its try given back;
      // only one recorded at its limit already is failed.
      for (const j of jobs) {
        if (j.state !== 'run') continue;
        j.tries = Math.max(0, (Number(j.tries) || 0) - 1);
        if (j.tries >= maxTries) {
          j.state = 'fail';
          j.err = 'interrupted';
        } else j.state = 'wait';
      }
      loaded = true;
      if (isStopped) return;
      pump();
    },
    enqueue(job) {
      if (isStopped) return false;
      const by = job.by ?? o.deviceId;
      if (by !== o.deviceId) return false;
      if (jobs.some((j) => j.fileId === job.fileId && (j.state === 'wait' || j.state === 'run'))) return false;
      jobs = jobs.filter((j) => j.fileId !== job.fileId);
      jobs.push({ ...job, by, state: 'wait', tries: 0, at: now() });
      void write();
      pump();
      return true;
    },
    kick: pump,
    pause() {
      paused = true;
    },
    resume() {
      paused = false;
      pump();
    },
    async stop() {
      if (isStopped) return writes;
      isStopped = true;
      const job = running;
      running = null;
      if (job) {
        job.state = 'wait';
        job.tries = Math.max(0, job.tries - 1);
        job.at = now();
      }
      const w = write();
      listeners.clear();
      return w;
    },
    stopped: () => isStopped,
    retry(fileId) {
      const j = jobs.find((x) => x.fileId === fileId && x.by === o.deviceId);
      if (!j || j.state === 'run') return false;
      j.state = 'wait';
      j.tries = 0;
      delete j.err;
      j.at = now();
      void write();
      pump();
      return true;
    },
    list: () => jobs.map((j) => ({ ...j })),
    current: () => (running ? { ...running } : null),
    busy: () => !!running,
    pending: () => jobs.filter((j) => j.state === 'wait' || j.state === 'run').map((j) => ({ ...j })),
    subscribe(l) {
      listeners.add(l);
      return () => listeners.delete(l);
    },
    settled: () => writes,
  };
}
