// Collects every namespace module under ./ns/: adding a namespace is adding
// a file there, named after the namespace.
import type { NamespaceTexts } from './types';

const modules = import.meta.glob<{ default: NamespaceTexts }>('./ns/*.ts', { eager: true });

function collect(): Readonly<Record<string, NamespaceTexts>> {
  const out: Record<string, NamespaceTexts> = {};
  for (const [path, mod] of Object.entries(modules)) {
    const name = path.slice(path.lastIndexOf('/') + 1).replace(/\.ts$/, '');
    if (mod && mod.default) out[name] = mod.default;
  }
  return out;
}

/** namespace -> its texts in every language */
export const NAMESPACES: Readonly<Record<string, NamespaceTexts>> = collect();

export type { NamespaceTexts, TextTree, TextValue, Lang, FemaleLang, PluralText } from './types';
export { TABLE_LANGS, FEMALE_LANGS, defineTexts, fromRows } from './types';
export type { TextRow } from './types';
