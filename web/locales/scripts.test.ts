// Script and punctuation of every text: the rules a pattern can judge.
import { describe, expect, it } from 'vitest';
import { NAMESPACES } from './index';
import { checkScripts, SCRIPT_RULES } from '../lib/i18n/check';

// Texts that rightly break a rule; keep this short and say why.
const EXCEPTIONS = new Set<string>([]);

describe('script and punctuation', () => {
  it('every text follows the rules of its language', () => {
    expect(checkScripts(NAMESPACES, EXCEPTIONS)).toEqual([]);
  });
});
