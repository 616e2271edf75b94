// One share dialog for the whole page, opened from any item's menu.
import { useEffect, useState } from 'react';
import type { DialogKind } from './invitePlan';
import { ShareDialog } from './ShareDialog';

type Target = { kind: DialogKind; id: string };
let opener: ((t: Target | null) => void) | null = null;
let block: ((kind: DialogKind, id: string) => boolean) | null = null;

/** A check that may refuse to open the dialog (it explains why itself). */
export function setShareBlock(fn: ((kind: DialogKind, id: string) => boolean) | null): () => void {
  block = fn;
  return () => {
    if (block === fn) block = null;
  };
}

export function openShareDialog(kind: DialogKind, id: string): void {
  if (block?.(kind, id)) return;
  opener?.({ kind, id });
}

export function ShareDialogHost() {
  const [target, setTarget] = useState<Target | null>(null);
  useEffect(() => {
    opener = setTarget;
    return () => { if (opener === setTarget) opener = null; };
  }, []);
  return target ? <ShareDialog visible kind={target.kind} id={target.id} onClose={() => setTarget(null)} /> : null;
}
