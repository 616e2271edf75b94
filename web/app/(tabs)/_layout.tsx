// The five tab screens. The tab bar itself is never drawn: the navigation bar
// and menu take its place.
import { useEffect } from 'react';
import { Outlet, useLocation } from 'react-router';
import { tabOfPath } from '../../lib/router/tabs';
import { setCurrentTab } from '../../lib/wide/state';

export const unstable_settings = { initialRouteName: 'index' };

export default function TabLayout() {
  const { pathname } = useLocation();
  const tab = tabOfPath(pathname);
  useEffect(() => {
    if (tab) setCurrentTab(tab);
  }, [tab]);
  return <Outlet />;
}
