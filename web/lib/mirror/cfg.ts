// The mirror's memory of what it mapped where in the chosen folder.

export interface MappedFile {
  path: string;
  size: number;
  card: string;
  trashedAt?: number;
  trashPath?: string;
  binned?: boolean;
}
export interface GoneFile {
  at: number;
  path: string;
  card: string;
  size: number;
}
export interface AliasFile {
  hash: string;
  size: number;
  card?: string;
}

export interface CloudSyncCfg {
  v: 1;
  /** node id -> folder path */
  dirs: Record<string, string>;
  /** hash -> mapped file */
  files: Record<string, MappedFile>;
  gone: Record<string, GoneFile>;
  /** path -> size: files not to import while their size stays */
  ignore: Record<string, number>;
  /** folders whose content belongs to the nearest mapped list */
  flat: Record<string, 1>;
  /** further copies of a mapped file */
  alias: Record<string, AliasFile>;
  /** placements the mirror made, by card id */
  mine: Record<string, 1>;
  /** folders the mirror moved away from or stopped using */
  left: Record<string, 1>;
  /** when a suspicious folder state was first seen */
  hold?: number;
}

export const emptyCfg = (): CloudSyncCfg => ({ v: 1, dirs: {}, files: {}, gone: {}, ignore: {}, flat: {}, alias: {}, mine: {}, left: {} });

const isObj = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);
const map = <T>(v: unknown, ok: (x: unknown) => x is T): Record<string, T> => {
  const out: Record<string, T> = {};
  if (!isObj(v)) return out;
  for (const [k, x] of Object.entries(v)) if (ok(x)) out[k] = x;
  return out;
};
const isStr = (x: unknown): x is string => typeof x === 'string';
const isNum = (x: unknown): x is number => typeof x === 'number' && Number.isFinite(x);
const isOne = (x: unknown): x is 1 => x === 1;
const isMapped = (x: unknown): x is MappedFile => isObj(x) && isStr(x.path) && isNum(x.size) && isStr(x.card);
const isGone = (x: unknown): x is GoneFile => isObj(x) && isNum(x.at) && isStr(x.path) && isStr(x.card) && isNum(x.size);
const isAlias = (x: unknown): x is AliasFile => isObj(x) && isStr(x.hash) && isNum(x.size);

/** Anything into the memory's shape; parts that do not fit are dropped. */
export function normCfg(v: unknown): CloudSyncCfg {
  const o = isObj(v) ? v : {};
  const cfg: CloudSyncCfg = {
    v: 1,
    dirs: map(o.dirs, isStr),
    files: map(o.files, isMapped),
    gone: map(o.gone, isGone),
    ignore: map(o.ignore, isNum),
    flat: map(o.flat, isOne),
    alias: map(o.alias, isAlias),
    mine: map(o.mine, isOne),
    left: map(o.left, isOne),
  };
  if (isNum(o.hold)) cfg.hold = o.hold;
  return cfg;
}

/** A deep copy (the memory is plain data). */
export const copyCfg = (c: CloudSyncCfg): CloudSyncCfg => normCfg(JSON.parse(JSON.stringify(c)));
