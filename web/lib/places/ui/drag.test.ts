import { afterEach, describe, expect, it, vi } from 'vitest';
import { dropTargetProps, startDrag } from './drag';

function target(onDrop: (copy: boolean | undefined) => void): HTMLElement {
  const el = document.createElement('div');
  el.setAttribute('data-drop-key', 'list:one');
  document.body.appendChild(el);
  dropTargetProps('list:one', ['doc'], (_p, info) => onDrop(info.copy));
  return el;
}

const pointer = (type: string, x: number, y: number, altKey = false) => window.dispatchEvent(new MouseEvent(type, { clientX: x, clientY: y, altKey, bubbles: true }));

afterEach(() => {
  document.body.innerHTML = '';
  vi.restoreAllMocks();
});

describe('dragging a document card within the window', () => {
  it.each([
    ['a plain release moves', false, false],
    ['a release with Alt copies', true, true],
  ])('%s', (_, alt, copy) => {
    const drops: (boolean | undefined)[] = [];
    const el = target((c) => drops.push(c));
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(el);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 100);
    pointer('pointermove', 140, 140, alt);
    expect(document.body.textContent).toContain((alt ? '+ ' : '') + 'Invoice');
    pointer('pointerup', 150, 150, alt);
    expect(drops).toEqual([copy]);
  });

  it('ends at the window edge, where the drag out takes over: no drop and no label left behind', () => {
    const drops: unknown[] = [];
    const el = target((c) => drops.push(c));
    vi.spyOn(document, 'elementFromPoint').mockReturnValue(el);
    startDrag({ kind: 'doc', id: 'c1', label: 'Invoice' }, 100, 100);
    pointer('pointermove', 140, 140);
    expect(document.body.textContent).toContain('Invoice');
    pointer('pointermove', 0, 140);
    pointer('pointerup', 150, 150);
    expect(drops).toEqual([]);
    expect(document.body.textContent).not.toContain('Invoice');
  });
});
