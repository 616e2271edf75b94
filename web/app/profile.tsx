// Personal and business profile.
export { ProfileScreen as default } from '../lib/acct/ui/ProfileScreen';
