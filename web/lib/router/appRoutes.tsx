// The page's router over the route files in app/.
import { createBrowserRouter, createMemoryRouter, RouterProvider, type RouteObject } from 'react-router';
import { type ComponentType, lazy } from 'react';
import { buildRoutes, routeSegments, type RouteModule, type RouteSource } from './fileRoutes';
import { setNavRouter, type RouterPort } from '../wide/nav';
import { PANE_ROUTES, registerPaneScreen } from '../wide/paneScreens';
import { installE2eSeam } from './e2eSeam';

// In the main script: only the screens the split view draws inline (without
// a pause for loading). Every other screen, the layouts among them, is a
// separate script loaded when first needed, so the first screen comes sooner.
const eagerFiles = import.meta.glob<RouteModule>(
  ['../../app/category/**/*.tsx', '../../app/cabinet/*.tsx', '../../app/folder/*.tsx', '../../app/group/*.tsx', '!../../app/**/*.test.tsx'],
  { eager: true },
);
const lazyFiles = import.meta.glob<RouteModule>([
  '../../app/**/*.tsx',
  '!../../app/category/**',
  '!../../app/cabinet/**',
  '!../../app/folder/**',
  '!../../app/group/**',
  '!../../app/**/*.test.tsx',
]);

// The browser scenarios add a screen of their own; no other build has it.
const e2eFiles: Record<string, () => Promise<RouteModule>> =
  import.meta.env.MODE === 'e2e' ? import.meta.glob<RouteModule>('../../e2e/routes/*.tsx') : {};

export function routeSources(): Record<string, RouteSource> {
  const out: Record<string, RouteSource> = {};
  for (const [k, load] of Object.entries(e2eFiles)) out[k.replace('/e2e/routes/', '/app/')] = { lazy: true, load };
  for (const [k, mod] of Object.entries(eagerFiles)) out[k] = { lazy: false, mod };
  for (const [k, load] of Object.entries(lazyFiles)) out[k] = { lazy: true, load };
  return out;
}

/**
 * A screen loaded on first draw. A load that failed is shown by the screen's
 * recovery page; its "try again" loads the script anew rather than repeating the failure.
 */
function retryingLazy(load: () => Promise<RouteModule>): ComponentType {
  const make = (): ComponentType =>
    lazy(async () => {
      try {
        return { default: (await load()).default ?? (() => null) };
      } catch (e) {
        current = make();
        throw e;
      }
    });
  let current = make();
  return function PaneScreenLoader() {
    const Screen = current;
    return <Screen />;
  };
}

/** Registers the screens a pane can draw: the first path segment names the route. */
function registerPaneScreens(files: Record<string, RouteSource>): void {
  for (const [key, src] of Object.entries(files)) {
    const segs = routeSegments(key);
    if (!segs || segs[0].startsWith('(') || segs[0].startsWith('_')) continue;
    const route = segs[0];
    if (!PANE_ROUTES.includes(route)) continue;
    // The screen at the route's own path: "category/[id]/index" for category.
    const depth = segs.length;
    const ok = depth === 1 || (depth === 2 && /^\[.+\]$/.test(segs[1])) || (depth === 3 && /^\[.+\]$/.test(segs[1]) && segs[2] === 'index');
    if (!ok) continue;
    const C: ComponentType = src.lazy ? retryingLazy(src.load) : (src.mod.default ?? (() => null));
    registerPaneScreen(route, C);
  }
}

type DataRouter = ReturnType<typeof createBrowserRouter>;

/** The host opens the page by its file name; that address is the root path. */
export function pageFileToRoot(loc: Pick<Location, 'pathname' | 'search' | 'hash'> = window.location, h: Pick<History, 'replaceState' | 'state'> = window.history): void {
  if (loc.pathname === '/index.html') h.replaceState(h.state, '', '/' + loc.search + loc.hash);
}

export function routerPort(router: DataRouter): RouterPort {
  let depth = 0;
  router.subscribe((s) => {
    if (s.historyAction === 'PUSH') depth++;
  });
  const canGoBack = () => {
    const idx = typeof window !== 'undefined' ? (window.history.state as { idx?: number } | null)?.idx : undefined;
    return typeof idx === 'number' ? idx > 0 : depth > 0;
  };
  return {
    push: (p) => void router.navigate(p),
    navigate: (p) => void router.navigate(p),
    replace: (p) => void router.navigate(p, { replace: true }),
    back: () => {
      if (depth > 0) depth--;
      void router.navigate(-1);
    },
    canGoBack,
    setParams: (params) => {
      const loc = router.state.location;
      const q = new URLSearchParams(loc.search);
      for (const [k, v] of Object.entries(params)) {
        if (v === undefined) q.delete(k);
        else q.set(k, v);
      }
      const s = q.toString();
      void router.navigate(loc.pathname + (s ? '?' + s : ''), { replace: true });
    },
  };
}

export function createAppRouter(opts: { memory?: string[]; routes?: RouteObject[] } = {}): DataRouter {
  const files = routeSources();
  registerPaneScreens(files);
  const routes = opts.routes ?? buildRoutes(files);
  if (!opts.memory) pageFileToRoot();
  const router = opts.memory ? createMemoryRouter(routes, { initialEntries: opts.memory }) : createBrowserRouter(routes);
  setNavRouter(routerPort(router));
  if (import.meta.env.MODE === 'e2e') installE2eSeam();
  return router;
}

let pageRouter: DataRouter | null = null;

/** The whole interface: the router with the root layout around every screen. */
export function AppRouter() {
  pageRouter ??= createAppRouter();
  return <RouterProvider router={pageRouter} />;
}
