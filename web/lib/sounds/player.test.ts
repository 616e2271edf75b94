import { beforeEach, describe, expect, it } from 'vitest';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import * as S from './player';

class FakePlayer implements S.SoundPlayer {
  paused = true;
  ended = false;
  currentTime = 0;
  plays = 0;
  constructor(readonly url: string) {}
  play() {
    this.plays++;
    this.paused = false;
    this.currentTime = 0;
    return Promise.resolve();
  }
  pause() {
    this.paused = true;
  }
  /** Part way through. */
  run() {
    this.currentTime = 0.2;
  }
}

let made: FakePlayer[] = [];
let clock = 0;
beforeEach(() => {
  made = [];
  clock = 1000;
  S.configureSounds({ make: (url) => { const p = new FakePlayer(url); made.push(p); return p; }, now: () => clock });
});
const playing = () => made.filter((p) => p.plays > 0);

describe('ding', () => {
  it.each([
    [undefined, 'ding4'],
    [7, 'ding4'],
    ['7', 'ding4'],
    [-1, 'ding4'],
    [1.5, 'ding4'],
    [0, 'ding1'],
    ['2', 'ding3'],
    [4, 'ding5'],
  ])('index %s plays %s', (index, file) => {
    S.playDing(index);
    expect(playing().map((p) => p.url)).toEqual([`/sounds/${file}.wav`]);
  });

  it('two quick dings both sound on different players of a pool of three', () => {
    S.playDing(3);
    made[0].run();
    S.playDing(3);
    expect(made).toHaveLength(3);
    expect(made.map((p) => p.plays)).toEqual([1, 1, 0]);
  });

  it('with every player busy the next one is rewound and replayed in turn', () => {
    for (let i = 0; i < 3; i++) {
      S.playDing(3);
      made[i].run();
    }
    S.playDing(3);
    S.playDing(3);
    expect(made.map((p) => p.plays)).toEqual([2, 2, 1]);
  });

  it('a player that failed to play is not fatal', () => {
    S.configureSounds({ make: (url) => Object.assign(new FakePlayer(url), { play: () => Promise.reject(new Error('no device')) }) });
    expect(() => S.playDing(0)).not.toThrow();
  });
});

describe('tick', () => {
  it('ticks closer than 35 ms play once; later ones use the four players in turn', () => {
    const at = [0, 10, 34, 35, 80, 120, 160, 200];
    for (const t of at) {
      clock = 1000 + t;
      S.playTick();
    }
    expect(made).toHaveLength(4);
    expect(made.map((p) => p.plays)).toEqual([2, 2, 1, 1]);
  });
});

describe('notification sounds', () => {
  it.each([
    [1, 1], [5, 5], [3.4, 3], [0, 1], [6, 1], ['2', 2], [null, 1], ['x', 1],
  ])('notifySoundOf(%s) is %s', (n, want) => {
    expect(S.notifySoundOf(n)).toBe(want);
    expect(S.soundOf(n)).toBe(want);
  });

  it('a new preview stops the previous one', () => {
    S.playNotifySound(2);
    S.playNotifySound(5);
    expect(made.map((p) => p.url)).toEqual(['/sounds/notify-2.wav', '/sounds/notify-5.wav']);
    expect(made[0].paused).toBe(true);
    expect(made[1].paused).toBe(false);
  });

  it('the alarm sound is not doubled while it plays', () => {
    S.playAlarmOnce();
    S.playAlarmOnce();
    expect(made).toHaveLength(1);
    expect(made[0].plays).toBe(1);
    made[0].ended = true;
    S.playAlarmOnce();
    expect(made[0].plays).toBe(2);
  });
});

describe('sound files', () => {
  const dir = join(__dirname, '..', '..', 'public', 'sounds');
  it.each([...S.DINGS, ...S.NOTIFY_SOUNDS, 'tick'])('%s.wav is a mono 16-bit WAV with sound in it', (name) => {
    const file = join(dir, `${name}.wav`);
    expect(existsSync(file)).toBe(true);
    const b = readFileSync(file);
    expect(b.toString('ascii', 0, 4)).toBe('RIFF');
    expect(b.toString('ascii', 8, 12)).toBe('WAVE');
    expect(b.readUInt16LE(22)).toBe(1);
    expect(b.readUInt16LE(34)).toBe(16);
    let peak = 0;
    for (let i = 44; i < b.length; i += 2) peak = Math.max(peak, Math.abs(b.readInt16LE(i)));
    expect(peak).toBeGreaterThan(10000);
  });
});
