import { describe, expect, it } from 'vitest';
import type { FilesState } from '../files/types';
import type { AppState } from '../store/types';
import { holdsFiles } from './shareBlock';

const STATE = {
  categories: [{ id: 'l1' }, { id: 'l2' }, { id: 'l3' }],
  groups: [{ id: 'g1', listIds: ['l1'] }, { id: 'g2', listIds: ['l2'] }],
  cabinets: [{ id: 'c1', groupIds: ['g1'] }],
  cores: [{ id: 'k1', cabinetIds: ['c1'], groupIds: [], listIds: ['l3'] }],
} as unknown as AppState;
const files = (cards: Record<string, { place?: { list: string }; deletedAt?: string }>) => ({ cards, blobs: {} }) as unknown as FilesState;

describe('places that hold documents are not shared', () => {
  const f = files({ a: { place: { list: 'l1' } }, b: { place: { list: 'l2' }, deletedAt: '2026-01-01' } });
  it.each([
    ['list', 'l1', true],
    ['list', 'l2', false], // its only document is in the trash
    ['group', 'g1', true],
    ['group', 'g2', false],
    ['cabinet', 'c1', true],
    ['core', 'k1', true],
  ] as const)('%s %s holds documents: %s', (kind, id, holds) => {
    expect(holdsFiles(STATE, f, kind, id)).toBe(holds);
  });
});
