// The help index.
export { GuideScreen as default } from '../lib/help/ui/GuideScreen';
