import { describe, expect, it } from 'vitest';
import { isSignInWithEmailLink } from '../cloud/auth';
import { linkAction } from './links';

const isLogin = (l: string) => isSignInWithEmailLink(null as never, l);
const TOKEN = 'a'.repeat(20);

describe('what a link asks for', () => {
  it.each([
    ['share link on the desktop', `https://tallora.pellwick.com/share/${TOKEN}`, true, { kind: 'invite', token: TOKEN }],
    ['share link with a query', `https://tallora.pellwick.com/share/${TOKEN}?x=1`, true, { kind: 'invite', token: TOKEN }],
    ['token too short', `https://tallora.pellwick.com/share/${'a'.repeat(19)}`, true, { kind: 'ignore' }],
    ['token inside a longer word', `https://tallora.pellwick.com/share/${'a'.repeat(70)}`, true, { kind: 'ignore' }],
    ['share link in a browser', `https://tallora.pellwick.com/share/${TOKEN}`, false, { kind: 'ignore' }],
    ['sign-in link', 'https://tallora.pellwick.com/auth?mode=signIn&oobCode=abc', true, { kind: 'signIn' }],
    ['sign-in link three levels deep', 'https://x/?link=' + encodeURIComponent('https://y/?link=' + encodeURIComponent('https://z/?link=' + encodeURIComponent('https://w/auth?mode=signIn&oobCode=c'))), true, { kind: 'signIn' }],
    ['sign-in without a code', 'https://tallora.pellwick.com/auth?mode=signIn', true, { kind: 'ignore' }],
    ['address change', 'https://tallora.pellwick.com/auth?mode=verifyAndChangeEmail&oobCode=k', true, { kind: 'changeEmail', code: 'k' }],
    ['address change without a code', 'https://tallora.pellwick.com/auth?mode=verifyAndChangeEmail', true, { kind: 'ignore' }],
    ['anything else', 'https://tallora.pellwick.com/help', true, { kind: 'ignore' }],
  ])('%s', (_n, link, desktop, want) => {
    expect(linkAction(link, { desktop, isLoginLink: isLogin })).toEqual(want);
  });
});
