import { describe, expect, it } from 'vitest';
import { translate } from '../../i18n';
import type { CloudStatus } from '../controller';
import { statusLine, whereText } from './statusLine';

const base: CloudStatus = { state: 'ready', files: 12, pending: 0, gone: 0, full: 0, routes: ['desktop'], canPick: true, mixed: false, readOnly: false };
const en = (k: string, p?: Record<string, unknown>) => translate('en', k, p);

describe('the status line', () => {
  it.each([
    [{ kind: 'picked', where: 'D:\\Docs\\Tallora' }, 'Docs \u203A Tallora'],
    [{ kind: 'picked', where: '/home/dana/Docs/Tallora' }, 'Docs \u203A Tallora'],
    [{ kind: 'gdrive', where: '/home/dana/My Drive/Tallora', provider: 'gdrive' }, 'Google Drive \u203A Tallora'],
    [{ kind: 'picked', where: '/home/dana/Shared/Tallora', provider: 'icloud' }, 'Shared \u203A Tallora'],
  ] as const)('shows %j as %j', (st, want) => {
    expect(whereText(st as Partial<CloudStatus>)).toBe(want);
  });

  it('reads the ready text, then the pending and gone texts, joined by the status separator', () => {
    const line = statusLine({ ...base, kind: 'picked', where: '/h/Docs/Tallora', pending: 2, gone: 1 }, en);
    expect(line).toContain('\u2068Docs \u203A Tallora\u2069');
    expect(line.replace(/[\u2068\u2069]/g, '')).toBe('In Docs \u203A Tallora: 12 files \u00B7 2 files waiting \u00B7 1 file missing from the folder');
  });

  it.each([
    ['choose', 'No folder chosen yet'],
    ['guest', 'Sign up to keep your documents in a cloud folder'],
    ['unavailable', 'Available in the desktop program'],
  ] as const)('state %s reads %j', (state, want) => {
    expect(statusLine({ ...base, state }, en)).toBe(want);
  });

  it('tells the errors apart', () => {
    expect(statusLine({ ...base, state: 'error', error: 'denied' }, en)).toBe('No folder was chosen');
    expect(statusLine({ ...base, state: 'error', error: 'generic' }, en)).toMatch(/cannot be reached/);
  });
});
