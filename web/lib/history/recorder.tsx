// Follows the path, the query and the pane stacks for the screen history.
// Mounted once, by the root layout.
import { useEffect, useRef } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { getWideState, subscribePanes } from '../wide';
import { noteScreenChange, setHistoryRouter } from './history';
import { queryFromSearch } from './screenKey';

export function useNavHistoryRecorder(): void {
  const loc = useLocation();
  const navigate = useNavigate();
  const latest = useRef(loc);
  latest.current = loc;

  useEffect(() => {
    setHistoryRouter({
      path: () => latest.current.pathname,
      query: () => queryFromSearch(latest.current.search),
      go: (path) => {
        void navigate(path);
      },
    });
    return () => setHistoryRouter(null);
  }, [navigate]);

  const queryJson = JSON.stringify(queryFromSearch(loc.search));
  useEffect(() => {
    noteScreenChange();
  }, [loc.pathname, queryJson]);

  useEffect(() => {
    let stacks = getWideState().stacks;
    return subscribePanes(() => {
      const now = getWideState().stacks;
      if (now === stacks) return; // a width or focus change, not a new screen
      stacks = now;
      noteScreenChange();
    });
  }, []);
}

export function NavHistoryRecorder(): null {
  useNavHistoryRecorder();
  return null;
}
