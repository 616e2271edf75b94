import { describe, expect, it } from 'vitest';
import { card, list, state } from './fixture';
import {
  addDoc,
  addJournal,
  addMyJournal,
  docAlertTask,
  docsOf,
  journalInput,
  journalOf,
  myJournal,
  searchMyJournal,
  updateMyJournal,
  viaDoc,
  withDocAlerts,
} from './journal';
import { answerAlert, answerAlertAny } from './tasks';

const words = (n: number) => Array.from({ length: n }, () => 'w').join(' ');

describe('diary', () => {
  it('an entry with a title and no text is stored; one with neither is not', () => {
    const s = state();
    expect(addMyJournal(s, 'a', '  ', ' Title ').journal[0]).toMatchObject({ id: 'a', folderId: 'my-journal', text: '', title: 'Title' });
    expect(addMyJournal(s, 'b', ' ', ' ')).toBe(s);
  });

  it('the 1,001st word has no effect', () => {
    expect(journalInput(words(1000), words(1001))).toBe(words(1000));
    expect(journalInput('a', 'a b')).toBe('a b');
    expect(addMyJournal(state(), 'x', words(1001), '')).toEqual(state());
  });

  it('search matches text or title, ignoring case', () => {
    let s = addMyJournal(state(), 'a', 'eggs', 'milk list');
    s = addMyJournal(s, 'b', 'bread', '');
    expect(searchMyJournal(myJournal(s), 'Milk').map((e) => e.id)).toEqual(['a']);
    expect(searchMyJournal(myJournal(s), '  ').length).toBe(2);
  });

  it('updating sets or removes the title and only for diary entries', () => {
    let s = addMyJournal(state(), 'a', 'x', 'T');
    s = updateMyJournal(s, 'a', 'y', '');
    expect(s.journal[0].text).toBe('y');
    expect(s.journal[0].title).toBeUndefined();
    expect(s.journal[0].updatedAt).toBeTruthy();
    const card = addJournal(s, 'j', 'card1', 'note');
    expect(updateMyJournal(card, 'j', 'z', '')).toBe(card);
    expect(journalOf(card, 'card1').map((e) => e.id)).toEqual(['j']);
  });
});

describe('card notes', () => {
  const base = () => {
    let s = state({ categories: [list('a', { defaultKey: 'clients' })], folders: [card('f', 'a', { client: {} })] });
    s = addDoc(s, 'n', 'f', ' call ');
    return { ...s, journal: s.journal.map((j) => ({ ...j, due: '2026-06-10T10:00' })) };
  };

  it('a note with a due reminds through a temporary task that is never stored', () => {
    const s = base();
    expect(docsOf(s, 'f').map((d) => d.text)).toEqual(['call']);
    const t = docAlertTask(s, s.journal[0])!;
    expect(t).toMatchObject({ id: 'n', categoryId: 'a', folderId: 'f', due: '2026-06-10T10:00', done: false });
    expect(withDocAlerts(s).tasks).toHaveLength(1);
    expect(s.tasks).toHaveLength(0);
  });

  it('a note whose card was deleted has no temporary task', () => {
    const s = { ...base(), folders: [] };
    expect(docAlertTask(s, s.journal[0])).toBeUndefined();
    expect(withDocAlerts(s)).toBe(s);
  });

  it('answering a note with "later" stores the snooze on the note only', () => {
    const s = base();
    const out = viaDoc(s, 'n', (st) => answerAlert(st, 'n', '2026-06-10T09:00', '2026-06-10T10:00', 'later', new Date(2026, 5, 10, 9), '2026-06-10T13:00'));
    expect(out.tasks).toEqual([]);
    expect(out.journal[0]).toMatchObject({ alertSnooze: '2026-06-10T13:00', alertAck: '2026-06-10T09:00' });
    expect(viaDoc(s, 'missing', (st) => st)).toBe(s);
  });

  it('"done" on a note acknowledges it as skipped and keeps the note', () => {
    const out = answerAlertAny(base(), 'n', '2026-06-10T10:00', '2026-06-10T10:00', 'done', new Date(2026, 5, 10, 10, 5));
    expect(out.tasks).toEqual([]);
    expect(out.journal).toHaveLength(1);
    expect(out.journal[0].alertAck).toBe('2026-06-10T10:05');
  });
});
