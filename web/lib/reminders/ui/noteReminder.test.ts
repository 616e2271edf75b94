import { describe, expect, it } from 'vitest';
import { addDoc } from '../../organizer/journal';
import { initialState } from '../../store/initial';
import type { AppState } from '../../store/types';
import { setNoteDue } from './noteReminder';

function withCard(): AppState {
  const s = initialState();
  s.categories.push({ id: 'c', name: 'Clients', icon: 'list', order: 1, onHome: false, defaultKey: 'clients' } as AppState['categories'][number]);
  s.folders.push({ id: 'card', categoryId: 'c', name: 'Dana', order: 0, client: {} } as unknown as AppState['folders'][number]);
  return addDoc(s, 'n1', 'card', 'Call back about the offer');
}

describe('a card note reminder', () => {
  it('is kept on the note with its alert keys, never as a stored task, and can be removed', () => {
    const s = setNoteDue(withCard(), 'n1', '2031-03-06T10:00', { keys: ['atTime'], custom: [] });
    const note = s.journal.find((j) => j.id === 'n1')!;
    expect(note.due).toBe('2031-03-06T10:00');
    expect(note.alertKeys).toEqual(['atTime']);
    expect(s.tasks.some((t) => t.id === 'n1')).toBe(false);
    const off = setNoteDue(s, 'n1', null);
    expect(off.journal.find((j) => j.id === 'n1')!.due).toBeUndefined();
    expect(off.tasks.some((t) => t.id === 'n1')).toBe(false);
  });

  it('leaves the state alone when the note or its card is missing', () => {
    const s = withCard();
    expect(setNoteDue(s, 'nope', '2031-03-06T10:00')).toBe(s);
    const orphan = { ...s, folders: [] };
    expect(setNoteDue(orphan, 'n1', '2031-03-06T10:00')).toBe(orphan);
  });
});
