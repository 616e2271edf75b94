import { describe, expect, it } from 'vitest';
import { Device, FakeFolder, pdf } from './fakeFolder.test-util';

// A pass with work in both directions: a new document to write, a card moved
// in the program, a file moved in the folder and a new PDF put in from outside.
async function busyPass() {
  const folder = new FakeFolder();
  const d = new Device(folder);
  d.addList('L1', 'Bills');
  d.addList('L2', 'Taxes');
  await d.addDoc('f_a', 'alpha', 'Power bill', 'L1');
  await d.addDoc('f_b', 'beta', 'Return', 'L2');
  await d.pass();
  await d.addDoc('f_c', 'gamma', 'New one', 'L2');
  d.files = { ...d.files, cards: { ...d.files.cards, f_b: { ...d.files.cards.f_b, place: { list: 'L1' } } } };
  folder.rename('Instant Folders/Bills/Power bill.pdf', 'Instant Folders/Taxes/Power bill.pdf');
  folder.put('Instant Folders/Bills/scan 7.pdf', pdf('from the scanner'));
  return { folder, d };
}

function checkWhole(folder: FakeFolder, d: Device) {
  const live = d.live();
  const hashes = live.map((c) => c.files[0].hash);
  expect(new Set(hashes).size).toBe(hashes.length);
  expect(live).toHaveLength(4);
  const files = folder.files().filter((p) => !p.startsWith('Trash/'));
  expect(files.sort()).toEqual(['Instant Folders/Bills/Return.pdf', 'Instant Folders/Bills/scan 7.pdf', 'Instant Folders/Taxes/New one.pdf', 'Instant Folders/Taxes/Power bill.pdf']);
  expect(d.files.cards.f_a.place).toEqual({ list: 'L2' });
  expect(folder.refused).toEqual([]);
}

describe('a program killed in the middle of a pass', () => {
  it('completes after a restart, at every point of the pass, with every document present once', async () => {
    const probe = await busyPass();
    const start = probe.folder.ops;
    await probe.d.pass();
    checkWhole(probe.folder, probe.d);
    const steps = probe.folder.ops - start;
    expect(steps).toBeGreaterThanOrEqual(4);
    for (let k = 1; k <= steps; k++) {
      const { folder, d } = await busyPass();
      const at = folder.ops + k;
      folder.stopAt = () => folder.ops === at;
      await d.pass();
      expect(folder.dead).toBe(true);
      // Restart: a fresh run from what was saved.
      folder.dead = false;
      folder.stopAt = null;
      await d.pass();
      await d.pass();
      checkWhole(folder, d);
    }
  });
});
