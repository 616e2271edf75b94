// Switches that hold sync still: the whole of it (account deletion) or one
// share that is being closed.
export class SyncSwitches {
  private paused = false;
  private closing = new Set<string>();
  pauseSync = (): void => {
    this.paused = true;
  };
  resumeSync = (): void => {
    this.paused = false;
  };
  isSyncPaused = (): boolean => this.paused;
  markClosing = (shareId: string): void => {
    this.closing.add(shareId);
  };
  unmarkClosing = (shareId: string): void => {
    this.closing.delete(shareId);
  };
  isClosing = (shareId: string): boolean => this.closing.has(shareId);
}

export const syncSwitches = new SyncSwitches();
export const { pauseSync, resumeSync, isSyncPaused, markClosing, unmarkClosing, isClosing } = syncSwitches;
