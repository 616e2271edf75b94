import { describe, expect, it } from 'vitest';
import { card, list, state } from '../../fixture';
import { placementCandidates, placementTargets } from './placement';

describe('card placement', () => {
  const s = state({
    categories: [
      list('single', { defaultKey: 'newClient' }),
      list('twoCards', { defaultKey: 'newLead' }),
      list('hiddenSingle', { defaultKey: 'newClient', hidden: true }),
      list('leads', { defaultKey: 'leads', name: 'Leads' }),
      list('clients', { defaultKey: 'clients', name: 'Zed clients' }),
      list('plain', { name: 'Alpha' }),
    ],
    folders: [card('c', 'single', { client: {} }), card('a', 'twoCards'), card('b', 'twoCards'), card('h', 'hiddenSingle')],
  });
  it('offers single-card lists with exactly one card, not hidden ones', () => {
    expect(placementCandidates(s).map((p) => p.list.id)).toEqual(['single']);
  });
  it('offers the lists of the card type first, then the others by name; never the inbox or another single-card list', () => {
    const [p] = placementCandidates(s);
    const names = placementTargets(s, p, (l) => l.name ?? l.id, 'en').map((l) => l.id);
    expect(names[0]).toBe('clients');
    expect(names).not.toContain('inbox');
    expect(names).not.toContain('twoCards');
    expect(names.indexOf('plain')).toBeLessThan(names.indexOf('leads'));
  });
});
