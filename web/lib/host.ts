// The one door to the desktop host until the host bridge module lands. In a
// plain browser (no host object injected) every call answers null.
type HostInvoke = (cmd: string, args?: unknown) => Promise<unknown>;

function hostInvoke(): HostInvoke | null {
  const g = (typeof window !== 'undefined' ? window : undefined) as (Window & { __TALLORA__?: { invoke?: HostInvoke } }) | undefined;
  const inv = g?.__TALLORA__?.invoke;
  return typeof inv === 'function' ? inv : null;
}

/** True inside the desktop host. */
export function hasHost(): boolean {
  return hostInvoke() !== null;
}

/** Calls a host command; null outside the host and on any failure. */
export async function invoke<T = unknown>(cmd: string, args?: unknown): Promise<T | null> {
  const inv = hostInvoke();
  if (!inv) return null;
  try {
    const r = await inv(cmd, args);
    return (r ?? null) as T | null;
  } catch {
    return null;
  }
}
