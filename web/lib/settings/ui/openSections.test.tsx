// Collapsible settings sections: which start open, the named one opened and
// scrolled to after a moment, and the header's chevron folding a section.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createElement, type ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { SectionsContext, openAtStart, sectionDomId, toggleSection, type SettingsSection } from '../sections';
import { Section } from './rows';
import { useOpenSections } from './useOpenSections';

describe('sections open at start', () => {
  it.each([
    ['nothing named', undefined, ['reminders', 'sounds', 'personal'], ['readyLists', 'readyFolders', 'smartCards']],
    ['a ready area named', 'readyLists', ['readyLists', 'reminders'], ['readyFolders', 'readyCores']],
    ['an open section named', 'reminders', ['reminders'], ['readyLists']],
    ['an unknown name', 'nowhere', ['reminders'], ['readyLists']],
  ] as const)('%s', (_n, named, open, closed) => {
    const s = openAtStart(named);
    for (const k of open) expect(s.has(k)).toBe(true);
    for (const k of closed) expect(s.has(k)).toBe(false);
  });

  it('toggling closes an open section and opens a closed one without touching the others', () => {
    const s = openAtStart();
    const t = toggleSection(toggleSection(s, 'reminders'), 'readyLists');
    expect(t.has('reminders')).toBe(false);
    expect(t.has('readyLists')).toBe(true);
    expect(t.has('sounds')).toBe(true);
    expect(s.has('reminders')).toBe(true);
  });
});

function Screen({ named, restore }: { named?: string; restore?: boolean }) {
  const sections = useOpenSections(named, restore);
  const sec = (id: SettingsSection, title: string): ReactNode =>
    createElement(Section, { id, title, icon: 'list-outline', hint: `${title} hint` }, createElement('span', null, `${title} rows`));
  return createElement(SectionsContext.Provider, { value: sections }, sec('reminders', 'Reminders'), sec('readyLists', 'Ready lists'));
}

describe('the settings sections on screen', () => {
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it('a ready area starts folded and opens from its header', () => {
    render(createElement(Screen));
    const head = screen.getByRole('button', { name: 'Ready lists' });
    expect(head.getAttribute('aria-expanded')).toBe('false');
    expect(screen.queryByText('Ready lists rows')).toBeNull();
    expect(screen.getByText('Reminders rows')).toBeTruthy();
    fireEvent.click(head);
    expect(screen.getByRole('button', { name: 'Ready lists' }).getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByText('Ready lists rows')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Reminders' }));
    expect(screen.queryByText('Reminders rows')).toBeNull();
  });

  it('the named section is open at once and scrolled to 300 ms later', () => {
    vi.useFakeTimers();
    const scrolled: string[] = [];
    const spy = vi.spyOn(HTMLElement.prototype, 'scrollIntoView').mockImplementation(function (this: HTMLElement) {
      scrolled.push(this.id);
    });
    render(createElement(Screen, { named: 'readyLists' }));
    expect(screen.getByText('Ready lists rows')).toBeTruthy();
    act(() => void vi.advanceTimersByTime(299));
    expect(scrolled).toEqual([]);
    act(() => void vi.advanceTimersByTime(1));
    expect(scrolled).toEqual([sectionDomId('readyLists')]);
    spy.mockRestore();
  });

  it('outside the settings a section is plain and always open', () => {
    render(createElement(Section, { id: 'readyLists', title: 'Ready lists', icon: 'list-outline' }, createElement('span', null, 'rows')));
    expect(screen.queryByRole('button', { name: 'Ready lists' })).toBeNull();
    expect(screen.getByText('rows')).toBeTruthy();
  });

  it('coming back to an unsaved visit restores its open sections; a fresh visit starts over', () => {
    const first = render(createElement(Screen));
    fireEvent.click(screen.getByRole('button', { name: 'Ready lists' }));
    fireEvent.click(screen.getByRole('button', { name: 'Reminders' }));
    first.unmount();
    render(createElement(Screen, { restore: true }));
    expect(screen.getByRole('button', { name: 'Ready lists' }).getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByRole('button', { name: 'Reminders' }).getAttribute('aria-expanded')).toBe('false');
    cleanup();
    render(createElement(Screen));
    expect(screen.getByRole('button', { name: 'Ready lists' }).getAttribute('aria-expanded')).toBe('false');
    expect(screen.getByRole('button', { name: 'Reminders' }).getAttribute('aria-expanded')).toBe('true');
  });
});
