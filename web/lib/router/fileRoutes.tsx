// The file-route layer: route files under app/ become router routes.
// "_layout" wraps its folder, "(name)" groups without adding to the path,
// "[param]" is a path parameter, "index" is the folder's own path.
import { lazy, Suspense, type ComponentType } from 'react';
import { isRouteErrorResponse, useRouteError, type RouteObject } from 'react-router';
import { ScreenBoundary, type BoundarySource, type ErrorBoundaryProps } from './boundary';

export interface RouteModule {
  default?: ComponentType;
  ErrorBoundary?: ComponentType<ErrorBoundaryProps>;
  unstable_settings?: { initialRouteName?: string };
}

export type RouteSource = { lazy: false; mod: RouteModule } | { lazy: true; load: () => Promise<RouteModule> };

interface Dir {
  layout?: RouteSource;
  files: Map<string, RouteSource>;
  dirs: Map<string, Dir>;
}

const newDir = (): Dir => ({ files: new Map(), dirs: new Map() });

/** The path inside app/ of a glob key ("../../app/(tabs)/index.tsx" -> ["(tabs)", "index"]). */
export function routeSegments(key: string): string[] | null {
  const m = /(?:^|\/)app\/(.+)\.tsx$/.exec(key);
  if (!m || /\.test$/.test(m[1])) return null;
  return m[1].split('/');
}

export function pathSegment(name: string): string {
  const m = /^\[(\.\.\.)?(.+)\]$/.exec(name);
  if (!m) return name;
  return m[1] ? '*' : ':' + m[2];
}

function isGroup(name: string): boolean {
  return /^\(.+\)$/.test(name);
}

function load(src: RouteSource): Promise<RouteModule> {
  return src.lazy ? src.load() : Promise.resolve(src.mod);
}

function boundaryOf(layout: RouteSource | undefined, parent: BoundarySource): BoundarySource {
  if (!layout) return parent;
  let cached: Promise<ComponentType<ErrorBoundaryProps> | null> | null = null;
  return () => {
    cached ??= load(layout).then((m) => m.ErrorBoundary ?? parent(), () => parent());
    return cached;
  };
}

function wrap(Screen: ComponentType, boundary: BoundarySource): ComponentType {
  const Wrapped = () => (
    <ScreenBoundary resolve={boundary}>
      <Screen />
    </ScreenBoundary>
  );
  Wrapped.displayName = 'Route(' + (Screen.displayName || Screen.name || 'screen') + ')';
  return Wrapped;
}

const Empty: ComponentType = () => null;

/** The route's component, wrapped in the boundary around it. */
function componentOf(src: RouteSource, boundary: BoundarySource | null): Partial<RouteObject> {
  const finish = (m: RouteModule) => {
    const C = m.default ?? Empty;
    return boundary ? wrap(C, boundary) : C;
  };
  if (!src.lazy) return { Component: finish(src.mod) };
  return { lazy: async () => ({ Component: finish(await src.load()) }) };
}

function toRoutes(dir: Dir, boundary: BoundarySource, idPrefix: string): RouteObject[] {
  const out: RouteObject[] = [];
  for (const [name, src] of dir.files) {
    const id = idPrefix + name;
    if (name === 'index') out.push({ id, index: true, ...componentOf(src, boundary) } as RouteObject);
    else out.push({ id, path: pathSegment(name), ...componentOf(src, boundary) } as RouteObject);
  }
  for (const [name, sub] of dir.dirs) {
    const inner = boundaryOf(sub.layout, boundary);
    const children = toRoutes(sub, inner, idPrefix + name + '/');
    const base: RouteObject = isGroup(name) ? ({} as RouteObject) : ({ path: pathSegment(name) } as RouteObject);
    if (sub.layout) {
      out.push({ ...base, id: idPrefix + name + '/_layout', ...componentOf(sub.layout, boundary), children } as RouteObject);
    } else if (isGroup(name)) {
      out.push(...children);
    } else {
      out.push({ ...base, id: idPrefix + name, children } as RouteObject);
    }
  }
  return out;
}

/** When the root layout itself fails, its own recovery page stands alone; retrying reloads the page. */
function rootFailure(layout: RouteSource): ComponentType {
  const Fallback = lazy(async () => ({ default: (await load(layout)).ErrorBoundary ?? Empty }));
  return function RootFailure() {
    const e = useRouteError();
    // An address no route file matches arrives as a response (404), not an Error.
    const error = e instanceof Error ? e : new Error(isRouteErrorResponse(e) ? `${e.status} ${e.statusText} ${window.location.pathname}` : String(e));
    return (
      <Suspense fallback={null}>
        <Fallback error={error} retry={() => window.location.reload()} />
      </Suspense>
    );
  };
}

const noBoundary: BoundarySource = () => Promise.resolve(null);

/** Builds the route tree; the root layout wraps everything at "/". */
export function buildRoutes(files: Record<string, RouteSource>): RouteObject[] {
  const root = newDir();
  for (const [key, src] of Object.entries(files)) {
    const segs = routeSegments(key);
    if (!segs) continue;
    let dir = root;
    for (const s of segs.slice(0, -1)) {
      let next = dir.dirs.get(s);
      if (!next) dir.dirs.set(s, (next = newDir()));
      dir = next;
    }
    const leaf = segs[segs.length - 1];
    if (leaf === '_layout') dir.layout = src;
    else dir.files.set(leaf, src);
  }
  const children = toRoutes(root, boundaryOf(root.layout, noBoundary), '');
  if (!root.layout) return [{ id: 'root', path: '/', children } as RouteObject];
  return [{ id: '_layout', path: '/', ...componentOf(root.layout, null), HydrateFallback: Empty, ErrorBoundary: rootFailure(root.layout), children } as RouteObject];
}
