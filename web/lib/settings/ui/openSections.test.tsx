// Collapsible settings sections: which start open, the named one opened and
// scrolled to after a moment, and the header's chevron folding a section.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { createElement, type ReactNode } from 'react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { installTextsAndMigrations } from '../../migrate/install';
import { SectionsContext, openAtStart, sectionDomId, toggleSection, type SettingsSection } from '../sections';
import { Section, Toggle } from './rows';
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

beforeAll(() => installTextsAndMigrations());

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

describe('information behind the information buttons', () => {
  afterEach(() => cleanup());

  const within = (region: string) => screen.getByRole('region', { name: region });
  const infoIn = (region: string) => within(region).querySelector('[aria-label="More information"]') as HTMLElement | null;

  it.each([
    ['an open section', 'Reminders', 'true'],
    ['a folded section', 'Ready lists', 'false'],
  ])('%s: the hint is not printed, its button shows it and the section stays as it was', (_n, title, expanded) => {
    render(createElement(Screen));
    expect(screen.queryByText(`${title} hint`)).toBeNull();
    const info = infoIn(title);
    expect(info).toBeTruthy();
    fireEvent.click(info!);
    expect(screen.getByText(`${title} hint`)).toBeTruthy();
    expect(screen.getByRole('button', { name: title }).getAttribute('aria-expanded')).toBe(expanded);
  });

  it('a section without a hint has no information button', () => {
    render(createElement(SectionsContext.Provider, { value: null as never },
      createElement(Section, { id: 'sounds', title: 'Sounds', icon: 'list-outline' }, createElement('span', null, 'rows'))));
    expect(infoIn('Sounds')).toBeNull();
  });

  it.each([
    ['a usable row', false],
    ['a dimmed row', true],
  ])('%s: the row\'s information opens without flipping its switch', (_n, disabled) => {
    const flip = vi.fn();
    render(createElement(Toggle, { label: 'Scroll the page', info: 'Only the list scrolls.', on: false, onPress: flip, disabled }));
    expect(screen.queryByText('Only the list scrolls.')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'More information' }));
    expect(screen.getByText('Only the list scrolls.')).toBeTruthy();
    expect(flip).not.toHaveBeenCalled();
    if (!disabled) {
      fireEvent.click(screen.getByRole('switch', { name: 'Scroll the page' }));
      expect(flip).toHaveBeenCalledTimes(1);
    }
  });
});
