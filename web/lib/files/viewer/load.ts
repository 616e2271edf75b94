// The viewer page lives in a chunk of its own, loaded the first time a
// document is shown or read.
export interface ViewerPage {
  html: string;
  libs: { pdf: boolean };
}

type Loader = () => Promise<ViewerPage>;

const fromChunk: Loader = () => import('virtual:tallora-viewer').then((m) => ({ html: m.VIEWER_HTML, libs: m.VIEWER_LIBS }));

let loader: Loader = fromChunk;
let loaded: Promise<ViewerPage> | null = null;

/** The viewer page; rejects when its chunk cannot be loaded (tried again next time). */
export function loadViewerPage(): Promise<ViewerPage> {
  if (!loaded) {
    const p = loader();
    loaded = p;
    p.catch(() => {
      if (loaded === p) loaded = null;
    });
  }
  return loaded;
}

/** Tests put a small page (or a failing loader) in place of the real chunk. */
export function setViewerLoader(next: Loader | null): void {
  loader = next ?? fromChunk;
  loaded = null;
}
