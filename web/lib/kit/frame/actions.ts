// Popups the header opens that other modules draw: they install their openers here.
export type Opener = (() => void) | null;

const openers: { addNew: Opener; tips: Opener } = { addNew: null, tips: null };
const subs = new Set<() => void>();

export function setHeaderOpener(which: keyof typeof openers, fn: Opener): void {
  openers[which] = fn;
  for (const s of [...subs]) s();
}

export function headerOpener(which: keyof typeof openers): Opener {
  return openers[which];
}

export function subscribeOpeners(fn: () => void): () => void {
  subs.add(fn);
  return () => {
    subs.delete(fn);
  };
}
