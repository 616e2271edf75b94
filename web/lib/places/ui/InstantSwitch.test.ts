import { describe, expect, it } from 'vitest';
import { instantTargets, type InstantPlace } from './InstantSwitch';

const t = (k: string) => k;

describe('the instant switch', () => {
  it.each<[InstantPlace, string | undefined, string[]]>([
    ['files', 'inbox', ['/category/inbox', '/instantfield']],
    ['field', 'inbox', ['/category/inbox', '/instantfiles']],
    ['memo', 'inbox', ['/instantfiles', '/instantfield']],
    ['files', undefined, ['/instantfield']],
  ])('from %s (inbox %s) leads to %j', (current, inbox, hrefs) => {
    const targets = instantTargets(current, inbox, t);
    expect(targets.map((x) => x.href)).toEqual(hrefs);
    expect(targets.every((x) => x.place !== current && x.label.startsWith('x148e.to'))).toBe(true);
  });
});
