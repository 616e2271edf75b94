// The five tab screens. The tab bar itself is never drawn: the navigation bar
// and menu take its place.
import { useLayoutEffect } from 'react';
import { Outlet, useLocation } from 'react-router';
import { tabOfPath } from '../../lib/router/tabs';
import { setCurrentTab } from '../../lib/wide/state';

export const unstable_settings = { initialRouteName: 'index' };

export default function TabLayout() {
  const { pathname } = useLocation();
  const tab = tabOfPath(pathname);
  // Before paint, so a press on the new screen never lands in the previous tab's panes.
  useLayoutEffect(() => {
    if (tab) setCurrentTab(tab);
  }, [tab]);
  return <Outlet />;
}
