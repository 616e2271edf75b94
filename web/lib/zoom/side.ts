// Absolutely placed things that must stay on one physical side whatever the
// layout direction.
import { platformRtl } from '../theme/dir';

export function physLeft(x: number): { left: number } | { right: number } {
  return platformRtl() ? { right: x } : { left: x };
}

export function physRight(x: number): { left: number } | { right: number } {
  return platformRtl() ? { left: x } : { right: x };
}
