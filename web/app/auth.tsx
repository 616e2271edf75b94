// "/auth" opens the settings: in the wide layout as the only pane entry of
// the Home tab, otherwise as a page of its own.
import { useLayoutEffect } from 'react';
import { useNavigate } from 'react-router';
import { isWideNow } from '../lib/wide/hooks';
import { openInTab } from '../lib/wide/nav';

export default function AuthRedirect() {
  const navigate = useNavigate();
  useLayoutEffect(() => {
    if (isWideNow()) {
      openInTab('index', '/settings');
      navigate('/', { replace: true });
    } else {
      navigate('/settings', { replace: true });
    }
  }, [navigate]);
  return null;
}
