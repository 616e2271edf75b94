import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { act } from '@testing-library/react';
import { describe, expect, it } from 'vitest';

describe('page entry', () => {
  it('imports the text-size set-up before anything else', () => {
    const src = readFileSync(resolve(__dirname, 'main.tsx'), 'utf8');
    const imports = src.split('\n').filter((l) => /^import\s/.test(l));
    expect(imports[0]).toMatch(/^import '\.\/lib\/ui\/textSizeSetup';$/);
  });

  it('starts in a plain browser without a host and shows the stored document', async () => {
    const saved = JSON.parse(JSON.stringify((await import('./lib/store/initial')).initialState()));
    saved.categories[0].name = 'Plain';
    localStorage.setItem('tallora.state.v1', JSON.stringify(saved));
    localStorage.setItem('tallora.textSize', 'large');
    document.body.innerHTML = '<div id="launch" aria-hidden="true"></div><div id="root"></div>';
    await act(async () => {
      await import('./main');
    });
    await act(async () => {
      await new Promise((r) => setTimeout(r, 50));
    });
    const ts = await import('./lib/ui/textSize');
    expect(ts.textSize).toBe('large');
    // The router's root layout mounts the store: the stored document is loaded.
    const { getPageStore } = await import('./lib/store/store');
    // The root layout is a script of its own, loaded when first needed.
    for (let i = 0; i < 1600 && !getPageStore().isReady(); i++) {
      await act(async () => {
        await new Promise((r) => setTimeout(r, 50));
      });
    }
    expect(getPageStore().isReady()).toBe(true);
    expect(getPageStore().getState().categories[0].name).toBe('Plain');
    expect(typeof (window as unknown as { __tlFlushState?: unknown }).__tlFlushState).toBe('function');
    // The launch mark goes once the first screen has been painted.
    for (let i = 0; i < 100 && document.getElementById('launch'); i++) {
      await act(async () => {
        await new Promise((r) => setTimeout(r, 50));
      });
    }
    expect(document.getElementById('launch')).toBeNull();
    // The layout script loads slowly when every test file runs at once.
  }, 100_000);

  it('hands the organizer repairs to the store once the page has started', async () => {
    const { readyRepairs } = await import('./lib/migrate/repairs');
    expect(readyRepairs().map((r) => r.id)).toEqual(expect.arrayContaining(['homeFinanceEntries', 'legacyFinanceLists', 'oldMineNames', 'acctBizDocs']));
  });
});
