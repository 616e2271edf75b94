// Where the OCR page and its engine files are in the build.
export interface TessAssets {
  assets: Record<string, string>;
  fake: string;
}

type Loader = () => Promise<TessAssets>;
const fromBuild: Loader = () => import('virtual:tallora-ocr').then((m) => ({ assets: m.TESS_ASSETS, fake: m.TESS_FAKE }));
let loader: Loader = fromBuild;
let loaded: Promise<TessAssets> | null = null;

export const TESS_ASSET_NAMES = ['html', 'core', 'lang:heb', 'lang:ara', 'lang:rus', 'lang:eng'];
export const isTessAsset = (name: string) => TESS_ASSET_NAMES.includes(name);

export function tessAssets(): Promise<TessAssets> {
  if (!loaded) {
    const p = loader();
    loaded = p;
    p.catch(() => {
      if (loaded === p) loaded = null;
    });
  }
  return loaded;
}

/** The address of an embedded OCR file, or null when the build has none by that name. */
export async function tessAssetUri(name: string): Promise<string | null> {
  if (!isTessAsset(name)) return null;
  return (await tessAssets()).assets[name] ?? null;
}

/** Tests hand in their own files. */
export function setTessAssetLoader(next: Loader | null): void {
  loader = next ?? fromBuild;
  loaded = null;
}
