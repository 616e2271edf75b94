// Only one chain of drop-downs is open at a time; a child closing takes its idle parent along.
export interface DropEntry {
  close: () => void;
  hide: (hidden: boolean) => void;
  parent: DropEntry | null;
  holds: number;
}

export type Defer = (fn: () => void) => void;
const nextTurn: Defer = (fn) => { setTimeout(fn, 0); };

export class DropChain {
  readonly open = new Set<DropEntry>();
  constructor(private defer: Defer = nextTurn) {}

  private isAncestor(a: DropEntry, of: DropEntry): boolean {
    for (let p = of.parent; p; p = p.parent) if (p === a) return true;
    return false;
  }
  private hasOpenChild(e: DropEntry): boolean {
    for (const o of this.open) if (o.parent === e) return true;
    return false;
  }

  opened(entry: DropEntry): void {
    for (const o of [...this.open]) {
      if (o === entry) continue;
      if (this.isAncestor(o, entry)) o.hide(true);
      else { this.open.delete(o); o.close(); }
    }
    this.open.add(entry);
  }

  closed(entry: DropEntry): void {
    if (!this.open.delete(entry)) return;
    entry.hide(false);
    this.closeIdleLater(entry.parent);
  }

  private closeIdleLater(parent: DropEntry | null): void {
    if (!parent) return;
    this.defer(() => {
      if (this.open.has(parent) && parent.holds <= 0 && !this.hasOpenChild(parent)) {
        this.open.delete(parent);
        parent.close();
      }
    });
  }

  hold(entry: DropEntry): () => void {
    entry.holds += 1;
    entry.hide(true);
    let done = false;
    return () => {
      if (done) return;
      done = true;
      entry.holds -= 1;
      this.defer(() => {
        if (this.open.has(entry) && entry.holds <= 0 && !this.hasOpenChild(entry)) {
          this.open.delete(entry);
          entry.close();
        }
      });
    };
  }

  hasNested(): boolean {
    for (const o of this.open) if (o.holds > 0 || (o.parent && this.open.has(o.parent))) return true;
    return false;
  }
}

export const dropChain = new DropChain();
