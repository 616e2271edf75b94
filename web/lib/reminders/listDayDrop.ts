// The calendar's side of dropping a list on a day.
import { useEffect, useRef } from 'react';
import { onListDayDrop } from './recurringLists';

/** Listens for list drops on calendar days while the component is mounted. */
export function useListDayDrop(handler: (listId: string, dayKey: string) => void): void {
  const ref = useRef(handler);
  ref.current = handler;
  useEffect(() => onListDayDrop((l, d) => ref.current(l, d)), []);
}
