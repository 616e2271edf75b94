import { describe, expect, it } from 'vitest';
import { memoryLedgerStore } from './ledgerFs';
import { BACKGROUND, createQueue, QUEUE_PATH, type NewJob, type RecognitionJob } from './queue';

const job = (fileId: string, over: Partial<NewJob> = {}): NewJob => ({ fileId, cardId: 'c_' + fileId, uri: 'blob:' + fileId, name: fileId + '.pdf', mime: 'application/pdf', hash: 'h' + fileId, addedAt: '2025-05-01T00:00:00Z', ...over });
const tick = () => new Promise((r) => setTimeout(r, 0));
async function until(cond: () => boolean) {
  for (let i = 0; i < 200 && !cond(); i++) await tick();
  expect(cond()).toBe(true);
}

describe('the recognition queue', () => {
  it('survives being killed mid-job: the job resumes once, with its try given back, and nothing is lost or doubled', async () => {
    const store = memoryLedgerStore('u/q1', new Map());
    const ran: string[] = [];
    let hang = true;
    const run = async (j: RecognitionJob) => {
      ran.push(j.fileId);
      if (hang && j.fileId === 'b') await new Promise(() => {});
    };
    const a = createQueue({ store, deviceId: 'd1', run });
    await a.load();
    for (const id of ['a', 'b', 'c']) expect(a.enqueue(job(id))).toBe(true);
    await until(() => a.current()?.fileId === 'b');
    await a.settled();
    // The app is killed here: no stop, the queue object is simply gone.
    const stored = JSON.parse((await store.read(QUEUE_PATH))!);
    expect(stored.jobs.map((j: RecognitionJob) => [j.fileId, j.state, j.tries])).toEqual([['a', 'done', 1], ['b', 'run', 1], ['c', 'wait', 0]]);
    hang = false;
    const b = createQueue({ store, deviceId: 'd1', run });
    await b.load();
    await until(() => !b.pending().length);
    await b.settled();
    expect(ran).toEqual(['a', 'b', 'b', 'c']);
    expect(b.list().map((j) => [j.fileId, j.state, j.tries])).toEqual([['a', 'done', 1], ['b', 'done', 1], ['c', 'done', 1]]);
  });

  it('fails a document after three real failures and goes on with the next', async () => {
    const store = memoryLedgerStore('u/q2', new Map());
    const q = createQueue({ store, deviceId: 'd1', run: async (j) => { if (j.fileId === 'bad') throw new Error('text:broken'); } });
    await q.load();
    q.enqueue(job('bad'));
    q.enqueue(job('good'));
    await until(() => !q.pending().length);
    expect(q.list().map((j) => [j.fileId, j.state, j.tries, j.err ?? null])).toEqual([['bad', 'fail', 3, 'text:broken'], ['good', 'done', 1, null]]);
    expect(q.retry('bad')).toBe(true);
    await until(() => q.list()[0].state === 'fail');
    expect(q.list()[0].tries).toBe(3);
  });

  it('gives the try back when the app leaves the foreground, and runs nothing in the background', async () => {
    let fg = true;
    let calls = 0;
    const q = createQueue({ store: memoryLedgerStore('u/q3', new Map()), deviceId: 'd1', foreground: () => fg, run: async () => { calls++; fg = false; throw new Error(BACKGROUND); } });
    await q.load();
    q.enqueue(job('a'));
    await until(() => !q.busy());
    expect(q.list()[0]).toMatchObject({ state: 'wait', tries: 0 });
    q.kick();
    await tick();
    expect(calls).toBe(1);
  });

  it('refuses a file already waiting, another device\'s job, and anything after stop', async () => {
    const q = createQueue({ store: memoryLedgerStore('u/q4', new Map()), deviceId: 'd1', run: () => new Promise(() => {}) });
    await q.load();
    expect(q.enqueue(job('a'))).toBe(true);
    expect(q.enqueue(job('a'))).toBe(false);
    expect(q.enqueue(job('b', { by: 'd2' }))).toBe(false);
    await q.stop();
    expect(q.list()[0]).toMatchObject({ fileId: 'a', state: 'wait', tries: 0 });
    expect(q.enqueue(job('c'))).toBe(false);
  });

  it('keeps at most 200 finished jobs in its file, and fails a job found at its limit as interrupted', async () => {
    const store = memoryLedgerStore('u/q5', new Map());
    const jobs = Array.from({ length: 230 }, (_, i) => ({ ...job('f' + i), by: 'd1', state: 'done', tries: 1, at: 'x' }));
    await store.write(QUEUE_PATH, JSON.stringify({ v: 1, jobs: [...jobs, { ...job('cut'), by: 'd1', state: 'run', tries: 4, at: 'x' }] }));
    const q = createQueue({ store, deviceId: 'd1', run: async () => {} });
    await q.load();
    expect(q.list().find((j) => j.fileId === 'cut')).toMatchObject({ state: 'fail', err: 'interrupted' });
    q.enqueue(job('new'));
    await until(() => !q.pending().length);
    await q.settled();
    const stored = JSON.parse((await store.read(QUEUE_PATH))!).jobs as RecognitionJob[];
    expect(stored.length).toBe(200);
    expect(stored.at(-1)?.fileId).toBe('new');
  });

  it('starts empty from an unreadable file', async () => {
    const store = memoryLedgerStore('u/q6', new Map());
    await store.write(QUEUE_PATH, '{not json');
    const q = createQueue({ store, deviceId: 'd1', run: async () => {} });
    await q.load();
    expect(q.list()).toEqual([]);
  });
});
