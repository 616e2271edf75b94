// The tasks of one place: the writing bar, the open tasks (dragged to reorder,
// picked with Ctrl-click or the rubber band) and the collapsible done tasks.
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { Text, View } from 'react-native';
import { FlatList } from '../rn';
import { GhostSpace, useGhosts } from '../dnd/ghosts';
import { useStore } from '../../../store/store';
import type { Task } from '../../../store/types';
import { INK } from '../../../theme/palette';
import { byId } from '../../common';
import { doneTasks, moveTask, openTasks, reorder } from '../../tasks';
import { trashTasks } from '../../../trash';
import { beginDrag, cancelDrag, endTaskDrag, moveTaskDrag } from '../dnd/dragTargets';
import { boxOf, hoverIndex, lassoHits, lassoStarted, moveKey, type Box, type Pt } from '../dnd/geometry';
import { clearSel, installSelectionKeys, noteBandEnded, SELBAR_PROPS, setSel, toggleSel, useSel } from '../dnd/selection';
import { Btn, TextBtn } from '../plain';
import { playSound } from '../sounds';
import { DoneTrashButton } from './DoneTrashButton';
import { setSwipeOpen } from './taskState';
import { ruleIntoCardRefused } from './moveTargets';
import { TaskCard } from './TaskCard';
import { useTaskControls } from './useTaskControls';
import { WritingBar } from './WritingBar';
import { ListPickerSheet } from '../lists/ListPickerSheet';

export const PAGE = 30;
/** Released beyond this many px, a swiped card stays open at its trash button. */
export const SWIPE_KEEP = 38;

/** A rightward drag of more than 10 px and 1.6 times the vertical movement is a swipe. */
export function swipeStarts(dx: number, dy: number): boolean {
  return dx > 10 && dx > 1.6 * Math.abs(dy);
}

/** How many open tasks to show first: a page, or up to the highlighted one. */
export function firstShown(open: readonly { id: string }[], highlightId?: string | null): number {
  const at = highlightId ? open.findIndex((t) => t.id === highlightId) : -1;
  return Math.max(PAGE, at + 1);
}

export interface TaskListProps {
  categoryId: string;
  folderId?: string | null;
  header?: ReactNode;
  highlightId?: string | null;
  placeholder?: string;
  slogan?: string;
  inbox?: boolean;
  readOnly?: boolean;
  recurring?: boolean;
  /** No writing bar (bookkeeping lists that take no tasks). */
  noBar?: boolean;
}

const taskId = (x: Task) => x.id;

type Row = { k: 'open'; task: Task; i: number } | { k: 'ghost'; id: string; h: number } | { k: 'more' } | { k: 'doneHead'; n: number } | { k: 'doneTools' } | { k: 'done'; task: Task } | { k: 'empty' };

interface DragRow {
  id: string;
  from: number;
  dy: number;
  hover: number;
  heights: number[];
}

const isField = (el: Element | null) => !!el?.closest?.('input,textarea,[contenteditable="true"]');
const onControl = (el: Element | null) => !!el?.closest?.('input,textarea,button,a,[role="checkbox"],[role="button"]:not([data-task-press])');

export function TaskList({ categoryId, folderId, header, highlightId, placeholder, slogan, inbox, readOnly, recurring, noBar }: TaskListProps) {
  const { t, state, update, notify } = useStore();
  const controls = useTaskControls();
  const scope = 'tasks:' + categoryId + ':' + (folderId ?? '');
  const sel = useSel(scope);
  const open = useMemo(() => openTasks(state, categoryId, folderId), [state, categoryId, folderId]);
  const done = useMemo(() => doneTasks(state, categoryId, folderId), [state, categoryId, folderId]);
  const [shownN, setShownN] = useState(() => firstShown(open, highlightId));
  const highlightDone = !!highlightId && done.some((d) => d.id === highlightId);
  const [doneOpen, setDoneOpen] = useState(highlightDone);
  const [drag, setDrag] = useState<DragRow | null>(null);
  const [band, setBand] = useState<Box | null>(null);
  const [picking, setPicking] = useState(false);
  const area = useRef<HTMLElement | null>(null);
  useEffect(installSelectionKeys, []);

  const shown = open.slice(0, shownN);
  const ghosts = useGhosts(shown, taskId, scope);
  const index = new Map(shown.map((task, i) => [task.id, i]));
  const rows: Row[] = ghosts.entries.map((e) => (e.ghost ? { k: 'ghost', id: e.ghost.id, h: e.ghost.height } : { k: 'open', task: e.item!, i: index.get(e.item!.id)! }));
  if (!open.length) rows.push({ k: 'empty' });
  if (open.length > shownN) rows.push({ k: 'more' });
  if (done.length) {
    rows.push({ k: 'doneHead', n: done.length });
    if (doneOpen) {
      rows.push({ k: 'doneTools' });
      for (const d of done) rows.push({ k: 'done', task: d });
    }
  }

  const moveMany = (ids: readonly string[], listId: string, cardId?: string) => {
    for (const id of ids) {
      const tk = byId(state.tasks, id);
      if (tk && ruleIntoCardRefused(state, tk, listId, cardId)) {
        notify(t('x101b.ruleIntoCard'), undefined, 3000);
        return;
      }
    }
    update((s) => ids.reduce((n, id) => moveTask(n, id, listId, cardId), s));
    playSound('create');
    clearSel();
  };

  // Pointer handling for reordering and the rubber band, on the list's element.
  const onPointerDown = (e: { nativeEvent: PointerEvent; target: unknown }) => {
    const ev = e.nativeEvent;
    if (ev.button !== 0 || ev.altKey || readOnly) return;
    const el = ev.target as Element;
    if (isField(el)) return;
    const card = el.closest?.('[data-task-card]') as HTMLElement | null;
    const start: Pt = { x: ev.clientX, y: ev.clientY };
    if (card) {
      const id = card.dataset.taskCard!;
      if (ev.ctrlKey || ev.metaKey) {
        toggleSel(scope, id);
        swallowClick();
        return;
      }
      const from = shown.findIndex((x) => x.id === id);
      if (from < 0 || (onControl(el) && !el.closest('[data-task-press]'))) return;
      trackReorder(id, from, start);
      return;
    }
    if (onControl(el) || el.closest?.('[data-selbar="1"]')) return;
    trackBand(start, ev.ctrlKey || ev.metaKey);
  };

  const trackReorder = (id: string, from: number, start: Pt) => {
    let active: DragRow | null = null;
    let swiping = false;
    const onMove = (m: PointerEvent) => {
      const p = { x: m.clientX, y: m.clientY };
      if (swiping) return;
      if (!active) {
        if (!lassoStarted(start, p)) return;
        // A rightward sideways move slides the card open to its trash button instead.
        const dx = p.x - start.x;
        const dy = p.y - start.y;
        if (swipeStarts(dx, dy)) {
          swiping = true;
          return;
        }
        if (dx > 0 && Math.abs(dx) > Math.abs(dy) && dx <= 10) return;
        const els = [...(area.current?.querySelectorAll('[data-open-row]') ?? [])] as HTMLElement[];
        const heights = els.map((x) => x.getBoundingClientRect().height);
        const task = byId(state.tasks, id);
        const many = sel.includes(id) && sel.length > 1 ? ` +${sel.length - 1}` : '';
        beginDrag(((task?.text ?? '').split('\n')[0] || '') + many, (info) => info.categoryId !== categoryId || (info.folderId ?? '') !== (folderId ?? ''));
        active = { id, from, dy: 0, hover: from, heights };
      }
      const dy = p.y - start.y;
      active = { ...active, dy, hover: hoverIndex(active.heights, from, dy) };
      moveTaskDrag(p.x, p.y);
      setDrag(active);
    };
    const onUp = (u: PointerEvent) => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
      if (swiping) {
        swallowClick();
        setSwipeOpen(u.clientX - start.x > SWIPE_KEEP && !readOnly ? id : null);
        return;
      }
      if (!active) return;
      swallowClick();
      const target = endTaskDrag();
      const a = active;
      setDrag(null);
      if (target) {
        const ids = sel.includes(a.id) && sel.length > 1 ? sel : [a.id];
        moveMany(ids, target.categoryId, target.folderId);
        return;
      }
      if (a.hover !== a.from) {
        const keys = moveKey(
          shown.map((x) => x.id),
          a.from,
          a.hover,
        );
        const rest = open.slice(shownN).map((x) => x.id);
        update((s) => reorder(s, [...keys, ...rest]));
      }
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
  };

  const trackBand = (start: Pt, add: boolean) => {
    const base = add ? sel : [];
    let on = false;
    const rects = () =>
      ([...(area.current?.querySelectorAll('[data-task-card]') ?? [])] as HTMLElement[]).map((x) => {
        const r = x.getBoundingClientRect();
        return { id: x.dataset.taskCard!, rect: { x: r.left, y: r.top, width: r.width, height: r.height } };
      });
    const onMove = (m: PointerEvent) => {
      const p = { x: m.clientX, y: m.clientY };
      if (!on && !lassoStarted(start, p)) return;
      on = true;
      const b = boxOf(start, p);
      setBand(b);
      setSel(scope, lassoHits(rects(), b, base));
    };
    const onUp = () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
      if (on) noteBandEnded();
      setBand(null);
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
  };

  const shift = (i: number): number => {
    if (!drag) return 0;
    if (i === drag.from) return drag.dy;
    const h = drag.heights[drag.from] ?? 0;
    if (drag.hover > drag.from && i > drag.from && i <= drag.hover) return -h;
    if (drag.hover < drag.from && i < drag.from && i >= drag.hover) return h;
    return 0;
  };

  const card = (task: Task) => (
    <TaskCard
      task={task}
      readOnly={readOnly}
      highlighted={task.id === highlightId}
      picked={sel.includes(task.id)}
      dragging={drag?.id === task.id}
      onToggleDone={controls.toggleDone}
      onToggleImportant={controls.toggleImportant}
      onOpenActions={(id) => controls.openActions(id)}
      onDelete={readOnly ? undefined : controls.remove}
    />
  );

  const renderItem = ({ item }: { item: Row }) => {
    switch (item.k) {
      case 'open':
        return (
          <View dataSet={{ openRow: item.task.id }} onLayout={ghosts.measure(item.task.id) as never} pointerEvents={drag?.id === item.task.id ? 'none' : 'auto'} style={{ paddingVertical: 4, transform: [{ translateY: shift(item.i) }], zIndex: drag?.id === item.task.id ? 10 : 0 }}>
            {card(item.task)}
            {inbox && !readOnly ? (
              <View style={{ alignItems: 'flex-end' }}>
                <TextBtn label={t('inboxHero.move')} onPress={() => controls.openMove(item.task.id)} />
              </View>
            ) : null}
          </View>
        );
      case 'ghost':
        return <GhostSpace height={item.h} />;
      case 'empty':
        return <Text style={{ fontSize: 14, color: INK.placeholder, paddingVertical: 12, textAlign: 'center' }}>{t('category.empty')}</Text>;
      case 'more':
        return (
          <View style={{ alignItems: 'center', paddingVertical: 8 }}>
            <TextBtn label={t('category.more')} onPress={() => setShownN((n) => n + PAGE)} />
          </View>
        );
      case 'doneHead':
        return (
          <Btn label={t('category.done', { count: item.n })} onPress={() => setDoneOpen((x) => !x)} style={{ alignItems: 'flex-start', paddingVertical: 10 }}>
            <Text style={{ fontSize: 15, fontWeight: '700', color: INK.primary }}>
              {t('category.done', { count: item.n })} {doneOpen ? '\u25B4' : '\u25BE'}
            </Text>
          </Btn>
        );
      case 'doneTools':
        return readOnly ? null : <DoneTrashButton ids={done.map((d) => d.id)} />;
      case 'done':
        return <View style={{ paddingVertical: 4 }}>{card(item.task)}</View>;
    }
  };

  const top = (
    <View style={{ gap: 10, paddingBottom: 8 }}>
      {header}
      {readOnly ? (
        <Text role="status" style={{ backgroundColor: '#FFF4C2', borderRadius: 10, padding: 10, fontSize: 14 }}>
          {t('share.viewOnly')}
        </Text>
      ) : noBar ? null : (
        <WritingBar listId={categoryId} cardId={folderId} inbox={inbox} placeholder={placeholder} slogan={slogan} recurring={recurring} />
      )}
      {inbox && open.length ? <Text style={{ fontSize: 15, fontWeight: '700', color: INK.primary }}>{t('inboxHero.waiting', { count: open.length })}</Text> : null}
    </View>
  );

  return (
    <View style={{ flex: 1 }}>
      <View ref={area as never} style={{ flex: 1 }} onPointerDown={onPointerDown as never} onPointerCancel={() => (cancelDrag(), setDrag(null))}>
        <FlatList
          data={rows}
          keyExtractor={(r: Row, i: number) => ('task' in r ? r.k + ':' + r.task.id : r.k === 'ghost' ? 'ghost:' + r.id : r.k + i)}
          renderItem={renderItem as never}
          ListHeaderComponent={top}
          extraData={[drag, sel, doneOpen, band]}
          initialNumToRender={20}
          windowSize={7}
          contentContainerStyle={{ padding: 12, paddingBottom: 80 }}
        />
      </View>
    {sel.length ? (
        <View {...SELBAR_PROPS} style={{ position: 'absolute', bottom: 12, start: 12, end: 12, flexDirection: 'row', alignItems: 'center', gap: 8, backgroundColor: '#EEF8F2', borderRadius: 12, padding: 8, borderWidth: 1, borderColor: '#2FA866', zIndex: 20 }}>
          <Text style={{ flex: 1, fontSize: 14, color: INK.primary }}>{t('x17sel.count', { count: sel.length })}</Text>
          <TextBtn label={t('task.moveTo')} onPress={() => setPicking(true)} />
          <TextBtn
            label={t('task.delete')}
            tone="danger"
            onPress={() => {
              const ids = [...sel];
              update((s) => trashTasks(s, ids, t('doneTrash.trashTitle', { count: ids.length })));
              clearSel();
              notify(t('trash.moved'));
            }}
          />
          <TextBtn label={t('x17sel.clear')} onPress={clearSel} />
        </View>
      ) : null}
      {band ? (
        <View
          pointerEvents="none"
          style={{ position: 'fixed' as never, left: band.x, top: band.y, width: band.width, height: band.height, borderWidth: 1.5, borderColor: '#2FA866', backgroundColor: '#2FA86622', borderRadius: 4, zIndex: 9997 }}
        />
      ) : null}
      {picking ? (
        <ListPickerSheet
          title={t('task.moveTo')}
          exceptId={categoryId}
          onClose={() => setPicking(false)}
          onPick={(listId) => {
            setPicking(false);
            moveMany(sel, listId);
          }}
        />
      ) : null}
      {controls.sheet}
      {controls.toast}
    </View>
  );
}

/** The click that ends a drag or a Ctrl-pick must not also press the card. */
function swallowClick(): void {
  const stop = (e: Event) => {
    e.stopPropagation();
    e.preventDefault();
  };
  window.addEventListener('click', stop, { capture: true, once: true });
  setTimeout(() => window.removeEventListener('click', stop, { capture: true }), 400);
}
