// What a link that reached the page asks for. A share token must be the
// whole last path segment, so a token inside a longer word is not taken.
import { linkParam } from '../cloud/auth';

export type LinkAction =
  | { kind: 'invite'; token: string }
  | { kind: 'signIn' }
  | { kind: 'changeEmail'; code: string }
  | { kind: 'ignore' };

const SHARE = /\/share\/([A-Za-z0-9]{20,64})(?=$|[/?#])/;

export function linkAction(link: string, opts: { desktop: boolean; isLoginLink: (l: string) => boolean }): LinkAction {
  if (opts.desktop) {
    const m = SHARE.exec(link);
    if (m) return { kind: 'invite', token: m[1] };
  }
  if (opts.isLoginLink(link)) return { kind: 'signIn' };
  if (linkParam(link, 'mode') === 'verifyAndChangeEmail') {
    const code = linkParam(link, 'oobCode');
    if (code) return { kind: 'changeEmail', code };
  }
  return { kind: 'ignore' };
}
