// Core shares: the parent share of a core carries its members and the ids of
// what the core holds; one child share per drawer, loose folder and loose list
// carries the records.
import type { AppState } from '../store/types';

export type CoreMeta = { ids: string[]; kids: Record<string, string> };

/** The core's drawer, folder and list ids in that order, as a new core share names them. */
export function coreMetaOf(state: AppState, coreId: string): CoreMeta | undefined {
  const c = (state.cores ?? []).find((x) => x.id === coreId);
  if (!c) return undefined;
  return { ids: [...(c.cabinetIds ?? []), ...(c.groupIds ?? []), ...(c.listIds ?? [])], kids: {} };
}
