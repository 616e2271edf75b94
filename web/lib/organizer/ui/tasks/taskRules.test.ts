import { describe, expect, it } from 'vitest';
import { card, list, state, task } from '../../fixture';
import { movePlaces, ruleIntoCardRefused } from './moveTargets';
import { acceptText } from './WritingBar';
import { firstShown, PAGE, swipeStarts } from './TaskList';

const rep = { repeat: { rules: [{ kind: 'daily' }] } as never };

describe('where a task may move', () => {
  const s = state({
    categories: [list('plain'), list('clients', { defaultKey: 'clients' }), list('buy', { defaultKey: 'purchasing' })],
    folders: [card('c1', 'clients', { client: {} }), card('sup', 'buy', { client: {} })],
    tasks: [task('t', 'inbox'), task('r', 'inbox', rep)],
  });
  it.each([
    ['a repeating task into a client card', 'r', 'clients', 'c1', true],
    ['a repeating task into a supplier card', 'r', 'buy', 'sup', true],
    ['a repeating task into a plain list', 'r', 'plain', undefined, false],
    ['a plain task into a client card', 't', 'clients', 'c1', false],
  ])('%s', (_what, id, listId, cardId, refused) => {
    expect(ruleIntoCardRefused(s, s.tasks.find((x) => x.id === id)!, listId, cardId)).toBe(refused);
  });
  it('offers the other lists and the cards of card lists', () => {
    const places = movePlaces(s, s.tasks[0]);
    expect(places.find((p) => p.listId === 'inbox')).toBeUndefined();
    expect(places.find((p) => p.listId === 'plain')).toMatchObject({ closed: false, current: false });
    expect(places.find((p) => p.cardId === 'c1')).toMatchObject({ listId: 'clients', depth: 1, closed: false });
  });
});

describe('writing bar and paging', () => {
  const words = (n: number) => Array.from({ length: n }, () => 'w').join(' ');
  it('refuses the 301st word and keeps the earlier text', () => {
    expect(acceptText('', words(300))).toBe(words(300));
    expect(acceptText(words(300), words(301))).toBe(words(300));
  });
  it.each([
    [undefined, PAGE],
    [10, PAGE],
    [45, 46],
  ])('highlight at %s shows %i first', (at, want) => {
    const open = Array.from({ length: 100 }, (_, i) => ({ id: 't' + i }));
    expect(firstShown(open, at === undefined ? null : 't' + at)).toBe(want);
  });
});

describe('swiping a card', () => {
  it.each([
    [11, 0, true],
    [10, 0, false],
    [20, 12, true],
    [20, 13, false],
    [-30, 0, false],
  ])('dx %i dy %i -> %s', (dx, dy, want) => {
    expect(swipeStarts(dx, dy)).toBe(want);
  });
});
