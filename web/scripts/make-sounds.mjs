// Writes the interface sounds (dings, notification tunes, wheel tick) as
// 16-bit mono WAV files, synthesised here so no audio is ever downloaded.
// Usage: node scripts/make-sounds.mjs [out dir]   (default: public/sounds)
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const RATE = 22050;
const here = dirname(fileURLToPath(import.meta.url));
const out = resolve(process.argv[2] ?? join(here, '..', 'public', 'sounds'));

/** A struck tone: partials [ratio, gain, decay per second], a few ms of attack. */
function strike(buf, at, freq, partials, len, gain = 1) {
  const start = Math.round(at * RATE);
  const n = Math.round(len * RATE);
  for (let i = 0; i < n && start + i < buf.length; i++) {
    const t = i / RATE;
    const attack = Math.min(1, t / 0.004);
    let v = 0;
    for (const [ratio, g, decay] of partials) v += g * Math.exp(-decay * t) * Math.sin(2 * Math.PI * freq * ratio * t);
    buf[start + i] += gain * attack * v;
  }
}

function wav(samples) {
  let peak = 0;
  for (const v of samples) peak = Math.max(peak, Math.abs(v));
  const scale = peak > 0 ? 0.8 / peak : 0;
  const data = Buffer.alloc(samples.length * 2);
  for (let i = 0; i < samples.length; i++) {
    // Short fade at the very end so no file stops with a click.
    const tail = Math.min(1, (samples.length - i) / (0.01 * RATE));
    data.writeInt16LE(Math.round(Math.max(-1, Math.min(1, samples[i] * scale * tail)) * 32767), i * 2);
  }
  const h = Buffer.alloc(44);
  h.write('RIFF', 0);
  h.writeUInt32LE(36 + data.length, 4);
  h.write('WAVE', 8);
  h.write('fmt ', 12);
  h.writeUInt32LE(16, 16);
  h.writeUInt16LE(1, 20);
  h.writeUInt16LE(1, 22);
  h.writeUInt32LE(RATE, 24);
  h.writeUInt32LE(RATE * 2, 28);
  h.writeUInt16LE(2, 32);
  h.writeUInt16LE(16, 34);
  h.write('data', 36);
  h.writeUInt32LE(data.length, 40);
  return Buffer.concat([h, data]);
}

const seconds = (s) => new Float64Array(Math.round(s * RATE));
const BELL = [[1, 1, 4], [2.0, 0.35, 7], [3.0, 0.12, 10]];

const sounds = {
  // Crystal: a high, bright bell.
  ding1: () => { const b = seconds(0.9); strike(b, 0, 1568, [[1, 1, 5], [2.76, 0.3, 9], [5.4, 0.12, 14]], 0.9); return b; },
  // Soft chime: two gentle tones a third apart.
  ding2: () => { const b = seconds(1.2); strike(b, 0, 1047, [[1, 1, 3.5], [2, 0.15, 6]], 1.2); strike(b, 0.06, 1319, [[1, 0.7, 3.5]], 1.1); return b; },
  // Double ding: the same bell twice.
  ding3: () => { const b = seconds(0.9); strike(b, 0, 1319, BELL, 0.7); strike(b, 0.16, 1319, BELL, 0.74); return b; },
  // Marimba: a wooden bar, its fourth partial strong and short.
  ding4: () => { const b = seconds(0.7); strike(b, 0, 784, [[1, 1, 8], [3.93, 0.45, 22], [9.2, 0.1, 40]], 0.7); return b; },
  // Glass: thin inharmonic partials, a long ring.
  ding5: () => { const b = seconds(1.3); strike(b, 0, 2093, [[1, 1, 3], [2.32, 0.4, 5], [4.25, 0.15, 8]], 1.3); return b; },
  tick: () => { const b = seconds(0.03); strike(b, 0, 2400, [[1, 1, 160], [1.7, 0.5, 220]], 0.03); return b; },
};

// Do Re Mi ... : each tune climbs one more note of the C major scale; the last one to the octave.
const SCALE = [523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 987.77, 1046.5];
[3, 4, 5, 6, 8].forEach((notes, i) => {
  sounds[`notify-${i + 1}`] = () => {
    const step = 0.17;
    const b = seconds(step * (notes - 1) + 0.8);
    for (let k = 0; k < notes; k++) strike(b, k * step, SCALE[k], BELL, 0.8, k === notes - 1 ? 1 : 0.8);
    return b;
  };
});

mkdirSync(out, { recursive: true });
for (const [name, make] of Object.entries(sounds)) writeFileSync(join(out, `${name}.wav`), wav(make()));
console.log(`wrote ${Object.keys(sounds).length} sounds to ${out}`);
