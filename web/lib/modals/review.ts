// Counts completed tasks and asks for a rating at long intervals. This host has
// no store-review service, so only the count is kept.
export const REVIEW_KEY = 'tallora.review.v1';
export const FIRST_AT = 10;
export const MORE_TASKS = 40;
export const MORE_MS = 10_368_000_000; // 120 days

export interface ReviewRecord {
  done: number;
  askedAt?: number;
  askedAtCount?: number;
}

export interface ReviewService {
  available(): boolean;
  request(): Promise<void> | void;
}

let service: ReviewService | null = null;
/** Installs a platform review service (none on the desktop). */
export function setReviewService(s: ReviewService | null): void {
  service = s;
}

function storage(): Storage | null {
  try {
    return typeof localStorage !== 'undefined' ? localStorage : null;
  } catch {
    return null;
  }
}

export function readReview(): ReviewRecord {
  try {
    const raw = storage()?.getItem(REVIEW_KEY);
    if (!raw) return { done: 0 };
    const v = JSON.parse(raw) as Partial<ReviewRecord>;
    const done = typeof v.done === 'number' && Number.isFinite(v.done) && v.done >= 0 ? Math.floor(v.done) : 0;
    const rec: ReviewRecord = { done };
    if (typeof v.askedAt === 'number' && Number.isFinite(v.askedAt)) rec.askedAt = v.askedAt;
    if (typeof v.askedAtCount === 'number' && Number.isFinite(v.askedAtCount)) rec.askedAtCount = v.askedAtCount;
    return rec;
  } catch {
    return { done: 0 };
  }
}

export function reviewDue(r: ReviewRecord, now: number): boolean {
  if (r.askedAt != null) return r.done - (r.askedAtCount ?? 0) >= MORE_TASKS && now - r.askedAt >= MORE_MS;
  return r.done >= FIRST_AT;
}

/** Called when a task is completed; every failure is ignored. */
export function noteTaskDone(now: number = Date.now()): void {
  try {
    const r = readReview();
    r.done += 1;
    const s = service;
    let ask = false;
    if (reviewDue(r, now) && s?.available()) {
      r.askedAt = now;
      r.askedAtCount = r.done;
      ask = true;
    }
    storage()?.setItem(REVIEW_KEY, JSON.stringify(r));
    if (ask && s)
      setTimeout(() => {
        try {
          void Promise.resolve(s.request()).catch(() => {});
        } catch {
          // ignored
        }
      }, 900);
  } catch {
    // counting is best effort
  }
}
