import { describe, expect, it } from 'vitest';
import { parseRoute } from '../../wide/paths';

describe('bookkeeping routes in a pane', () => {
  it.each([
    ['/acct/c1', { route: 'acct', params: { id: 'c1' } }],
    ['/acctreport?id=c1', { route: 'acctreport', params: { id: 'c1' } }],
    ['/toidentify', { route: 'toidentify', params: {} }],
  ])('%s opens %o', (path, entry) => expect(parseRoute(path)).toEqual(entry));
});
