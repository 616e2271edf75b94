// The page's account layer under the names the screens call.
import { pageAccount } from './service';

export * from './rules';
export { AccountService, REVIEW_EMAIL, pageAccount, setPageAccount, TalloraError, type Account, type AccountDeps, type GuestBackup } from './service';
export { DeviceCheckHost } from './hosts';
export { useAccount, getAccount } from '../router/account';
export { bindAccountSource } from './source';
export { guestWarn } from './ui/guestWarn';
export { GateScreen } from './ui/GateScreen';
export { AccountSheet } from './ui/AccountSheet';
export { LegalLinks } from './ui/LegalLinks';
export { getUrl, storeLinks, GET_LANGS } from './messages';
export { OwnerTapTarget } from './OwnerTapTarget';

export const auth = () => pageAccount().auth;
export const db = () => pageAccount().db;
export const isGuestUser = (a: { isAnonymous: boolean } | null | undefined): boolean => !!a?.isAnonymous;
export const startGuest = () => pageAccount().startGuest();
export const sendLoginLink = (email: string, language: string, opts?: { signInExisting?: boolean }) =>
  pageAccount().sendLoginLink(email, language, opts);
export const pendingEmail = () => pageAccount().pendingEmail();
export const isLoginLink = (url: string) => pageAccount().isLoginLink(url);
export const completeLogin = (link: string, email?: string | null) => pageAccount().completeLogin(link, email);
export const signInExisting = (email: string, link: string, language: string) => pageAccount().signInExisting(email, link, language);
export const backupGuestData = (uid: string) => pageAccount().backupGuestData(uid);
export const changeEmail = (email: string, language: string) => pageAccount().changeEmail(email, language);
export const signOut = () => pageAccount().signOut();
export const setSignOutGuard = (fn: (() => boolean | Promise<boolean>) | null) => pageAccount().setSignOutGuard(fn);
export const runSignOutGuard = () => pageAccount().runSignOutGuard();
export const isReviewEmail = (text: string) => pageAccount().isReviewEmail(text);
export const signInReview = (email: string, password: string) => pageAccount().signInReview(email, password);
export const deviceId = () => pageAccount().deviceId();
export const deviceInfo = () => pageAccount().deviceInfo();
export const registerDevice = () => pageAccount().registerDevice();
export const removeDevice = (id?: string | null) => pageAccount().removeDevice(id);
export const markUse = () => pageAccount().markUse();
export const lastUse = () => pageAccount().lastUse();
export const clearUse = () => pageAccount().clearUse();
export const getOwnerFlag = () => pageAccount().getOwnerFlag();
export const onOwnerFlag = (fn: (v: boolean) => void) => pageAccount().onOwnerFlag(fn);
export const setOwnerFlag = () => pageAccount().setOwnerFlag();
export const startOriginWatch = () => pageAccount().startOriginWatch();
export { finishLockReset, lockResetEmail, sendLockReset, serviceLockDeps, setLockHooks, type LockHooks } from './lockReset';
