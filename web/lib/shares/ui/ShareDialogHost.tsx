// One share dialog for the whole page, opened from any item's menu.
import { useEffect, useState } from 'react';
import type { DialogKind } from './invitePlan';
import { ShareDialog } from './ShareDialog';

type Target = { kind: DialogKind; id: string };
let opener: ((t: Target | null) => void) | null = null;

export function openShareDialog(kind: DialogKind, id: string): void {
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
