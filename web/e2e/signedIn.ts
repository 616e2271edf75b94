// Browser checks of screens draw them for an account: the gate covers every
// screen until one is in. The e2e build's seam sets a guest account by hand.
import type { Page } from 'playwright-core';

export async function gotoSignedIn(page: Page, url: string): Promise<void> {
  // The first-start introduction has been seen.
  await page.addInitScript(() => localStorage.setItem('tallora.welcomeIntroSeen', '1'));
  await page.goto(url);
  await page.waitForFunction(() => !!(window as unknown as { __tlFrame?: unknown }).__tlFrame && document.getElementById('root')!.childElementCount > 0);
  await page.evaluate(() =>
    (window as unknown as { __tlFrame: { setAccount(a: unknown): void } }).__tlFrame.setAccount({ uid: 'e2e', isAnonymous: true, email: null }),
  );
  // A new account is asked for its name first; Escape closes the question.
  const ask = page.locator('[data-tl-name-ask]');
  await ask.waitFor();
  await page.keyboard.press('Escape');
  await ask.waitFor({ state: 'detached' });
}
