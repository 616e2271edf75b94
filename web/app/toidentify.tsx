// Documents waiting to be identified.
export { ToIdentifyScreen as default } from '../lib/acct/ui/ToIdentifyScreen';
