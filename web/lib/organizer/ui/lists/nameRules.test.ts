import { describe, expect, it } from 'vitest';
import { listNameVerdict } from './nameRules';

const checks = {
  inSameFolders: (n: string) => n === 'Home',
  usedElsewhere: (n: string) => n === 'Work' || n === 'Home',
};

describe('list names', () => {
  it.each([
    ['', 'rule'],
    ['   ', 'rule'],
    ['one two three four five six', 'tooManyWords'],
    ['a'.repeat(21), 'rule'],
    ['a'.repeat(20), 'ok'],
    ['Home', 'sameCategory'],
    ['Work', 'duplicate'],
    ['  Fresh   list ', 'ok'],
  ])('%j -> %s', (name, want) => {
    expect(listNameVerdict(name, checks)).toBe(want);
  });
  it('renaming to the shown name saves nothing and checks nothing', () => {
    expect(listNameVerdict(' Home ', { ...checks, current: 'Home' })).toBe('same');
  });
  it('single-card lists are free of the length and folder rules', () => {
    expect(listNameVerdict('a'.repeat(40), { ...checks, lengthFree: true })).toBe('ok');
    expect(listNameVerdict('Home', { ...checks, lengthFree: true })).toBe('duplicate');
  });
});
