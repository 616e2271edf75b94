// The program's mark that index.html shows behind the page while the script
// loads. It goes once the first screen is painted, so it never shows through
// a screen drawn without a background of its own.
export const LAUNCH_FRAME_ID = 'launch';

export function removeLaunchFrame(): void {
  if (typeof document !== 'undefined') document.getElementById(LAUNCH_FRAME_ID)?.remove();
}
