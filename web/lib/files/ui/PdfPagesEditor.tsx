// The page editor: page images in reading order, selected by presses and
// reordered by dragging with the mouse; rotate, delete, merge other documents,
// undo; saving writes the new document as the card's file.
import { useEffect, useMemo, useRef, useState } from 'react';
import { Image, Pressable, ScrollView, Text, View } from 'react-native';
import { showAlert } from '../../alerts/queue';
import { Btn, openSheet } from '../../places/ui/bits';
import { Icon, type IconName } from '../../kit';
import { useStore } from '../../store/store';
import { addFileBytes, replaceCardBytes } from '../add';
import { readLocal } from '../bytes';
import { trashCard } from '../changes';
import { MAX_FILE_BYTES_17 } from '../constants';
import { ensureLocal } from '../ensure';
import { appendPages, buildPages, initPages, moveBlock, pagesChanged, pagesOk, removePages, rotatePages, type PageEntry } from '../pages';
import { pdfDates, pdfLocked } from '../pdfFacts';
import { cardTitle } from '../queries';
import { getFiles, setFiles } from '../store';
import type { FileCard } from '../types';
import { useFiles } from '../useFiles';
import { PdfThumbsHost } from '../viewer/PdfHosts';
import { Dialog } from './Dialog';
import { EDGE_IDLE, edgeStep, edgeTick, edgeZone, type EdgeState } from './edgeScroll';

export const SCALE_KEY = 'tallora.files.pageOrderScale';
const UNDO_MAX = 50;
const DRAG_START_PX = 5;
const THUMB_SIDE = 480;
const BASE_W = 96;

function storedScale(): number {
  const v = Number(localStorage.getItem(SCALE_KEY));
  return v >= 1 && v <= 2.5 ? v : 1.75;
}

interface Source {
  card: FileCard;
  uri: string;
  bytes: Uint8Array;
  count: number;
}

type T = (key: string, params?: Record<string, string | number>) => string;

async function loadSource(t: T, card: FileCard): Promise<Source | null> {
  const fail = (key: string) => {
    showAlert(cardTitle(card), t(key), [{ text: t('x98.gotIt') }]);
    return null;
  };
  let local;
  try {
    local = await ensureLocal(card);
  } catch {
    return fail('x150f.onlyPdf');
  }
  if (!local) return fail('x148f.errMissing');
  const f = card.files[0];
  const bytes = await readLocal(f.hash, f.kind);
  if (!bytes) return fail('x148f.errMissing');
  if (await pdfLocked(bytes, f.hash)) return fail('x143s.lockedPdf');
  const count = (await pdfDates(bytes)).pages ?? 0;
  if (!count) return fail('x151c.pageOrderLoadFailed');
  return { card, uri: local.uri, bytes, count };
}

function ToolButton({ label, icon, onPress, disabled }: { label: string; icon: IconName; onPress: () => void; disabled?: boolean }) {
  return (
    <Pressable accessibilityRole="button" aria-label={label} aria-disabled={disabled || undefined} title={label} onPress={disabled ? undefined : onPress}
      style={{ flexDirection: 'row', alignItems: 'center', gap: 6, paddingVertical: 7, paddingHorizontal: 10, borderRadius: 10, backgroundColor: '#F3F4F6', opacity: disabled ? 0.4 : 1 }}>
      <Icon name={icon} size={20} color="#111827" />
      <Text style={{ fontSize: 14, fontWeight: '600', color: '#111827' }}>{label}</Text>
    </Pressable>
  );
}

export function PdfPagesEditor({ cardId, onClose }: { cardId: string; onClose: () => void }) {
  const st = useStore();
  const files = useFiles();
  const card = files.cards[cardId];
  const [sources, setSources] = useState<Source[]>([]);
  const [pages, setPages] = useState<PageEntry[]>([]);
  const [undo, setUndo] = useState<PageEntry[][]>([]);
  const [sel, setSel] = useState<number[]>([]);
  const [images, setImages] = useState<Record<string, string>>({});
  const [scale, setScale] = useState(storedScale);
  const [busy, setBusy] = useState(false);
  const openHash = useRef<string | null>(null);
  const strip = useRef<HTMLElement | null>(null);
  const rtl = st.rtl;

  useEffect(() => {
    if (!card) return onClose();
    openHash.current = card.files[0]?.hash ?? null;
    void loadSource(st.t, card).then((s) => {
      if (!s) return onClose();
      setSources([s]);
      setPages(initPages(0, s.count));
    });
    // Opened once per card.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [cardId]);

  const change = (next: PageEntry[]) => {
    setUndo((u) => [...u, pages].slice(-UNDO_MAX));
    setPages(next);
  };
  const targets = sel.length ? sel : pages.length ? [pages[0].key] : [];
  const ownCount = sources[0]?.count ?? 0;
  const changed = pagesChanged(pages, ownCount);

  const press = (key: number) => {
    const i = pages.findIndex((p) => p.key === key);
    const idx = sel.map((k) => pages.findIndex((p) => p.key === k)).sort((a, b) => a - b);
    if (!idx.length) return setSel([key]);
    const first = idx[0];
    const last = idx[idx.length - 1];
    if (i === first - 1 || i === last + 1) return setSel([...sel, key]);
    if (idx.length > 1 && (i === first || i === last)) return setSel(sel.filter((k) => k !== key));
    if (idx.length === 1 && i === first) return setSel([]);
    if (idx.length > 1) st.notify(st.t('x151c.notNear'), 'information-circle-outline', 2000);
    setSel([key]);
  };

  const rotate = () => change(rotatePages(pages, targets));
  const remove = () => {
    const { kept } = removePages(pages, targets);
    if (!kept.length) return showAlert(st.t('x17files.pagesEdit'), st.t('x17files.pagesKeepOne'), [{ text: st.t('x98.gotIt') }]);
    setSel([]);
    change(kept);
  };
  const merge = () => {
    const merged = new Set(sources.map((s) => s.card.id));
    const others = Object.values(getFiles().cards).filter((c) => !c.deletedAt && !merged.has(c.id) && c.files?.[0]?.kind === 'pdf');
    openSheet({
      title: st.t('x17files.pagesMerge'),
      rows: others.map((c) => ({
        label: cardTitle(c),
        glyph: 'files',
        onPress: () =>
          void loadSource(st.t, c).then((s) => {
            if (!s) return;
            const src = sources.length;
            setSources((list) => [...list, s]);
            change(appendPages(pages, src, s.count));
            st.notify(st.t('x17files.pagesMerged'), 'documents-outline', 2000);
          }),
      })),
    });
  };
  const back = () => {
    const prev = undo[undo.length - 1];
    if (!prev) return;
    setUndo(undo.slice(0, -1));
    setPages(prev);
  };
  const zoom = (f: number) => {
    const next = Math.min(2.5, Math.max(1, Math.round(scale * f * 4) / 4));
    setScale(next);
    try {
      localStorage.setItem(SCALE_KEY, String(next));
    } catch {
      // Only a preference.
    }
  };

  const close = () => {
    if (!changed) return onClose();
    showAlert(st.t('x151c.discardTitle'), st.t('x151c.discardBody'), [
      { text: st.t('x151c.keep'), style: 'cancel' },
      { text: st.t('x151c.discard'), style: 'destructive', onPress: onClose },
    ]);
  };

  const save = async () => {
    if (!changed) return onClose();
    const now = getFiles().cards[cardId];
    if (!now || now.deletedAt || now.files?.[0]?.hash !== openHash.current) {
      return showAlert(st.t('x17files.pagesEdit'), st.t('x151c.pageOrderFailed'), [{ text: st.t('x98.gotIt') }]);
    }
    setBusy(true);
    try {
      const bytes = await buildPages(sources.map((s) => s.bytes), pages);
      if (!(await pagesOk(bytes, pages.length))) throw new Error('page count');
      const used = new Set(pages.filter((p) => p.src === 0).map((p) => p.idx));
      const left = initPages(0, ownCount).filter((p) => !used.has(p.idx));
      if (left.length && bytes.length <= MAX_FILE_BYTES_17) {
        const removedBytes = await buildPages([sources[0].bytes], left);
        const name = cardTitle(now) + ' (' + st.t('x17files.pagesRemovedName') + ').pdf';
        const r = await addFileBytes({ bytes: removedBytes, name, place: now.place, pages: left.length });
        if (r.ok) setFiles((s) => trashCard(s, r.card.id));
      }
      const r = await replaceCardBytes(cardId, bytes, pages.length);
      setBusy(false);
      if (!r.ok) return showAlert(st.t('x17files.pagesEdit'), st.t(r.error === 'size' ? 'x150f.errSize' : 'x151c.pageOrderFailed'), [{ text: st.t('x98.gotIt') }]);
      st.notify(st.t('x151c.pageOrderSaved'), 'checkmark', 2000);
      onClose();
    } catch {
      setBusy(false);
      showAlert(st.t('x17files.pagesEdit'), st.t('x151c.pageOrderFailed'), [{ text: st.t('x98.gotIt') }]);
    }
  };

  // Mouse reordering: a press that moves 5 px drags the page (or the selected block).
  const drag = useRef<{ key: number; x: number; y: number; on: boolean } | null>(null);
  const [dragging, setDragging] = useState<number[] | null>(null);
  const live = useRef({ pages, sel, change });
  live.current = { pages, sel, change };
  const thumbW = useRef(BASE_W * scale);
  thumbW.current = BASE_W * scale;
  useEffect(() => {
    // While a page is dragged, each animation frame checks whether the pointer
    // rests near the strip's top or bottom edge and scrolls it.
    let frame = 0;
    let edge: EdgeState = EDGE_IDLE;
    let pointerY = 0;
    const scroller = () => strip.current?.parentElement?.parentElement ?? null;
    const tick = () => {
      frame = 0;
      const d = drag.current;
      const box = scroller();
      if (!d?.on || !box) return;
      const r = box.getBoundingClientRect();
      const w = thumbW.current;
      const res = edgeTick(edge, { y: pointerY, top: r.top, bottom: r.bottom, zone: edgeZone(w), step: edgeStep(w * 1.3 + 32), now: Date.now() });
      edge = res.state;
      if (res.delta) box.scrollTop += res.delta;
      frame = requestAnimationFrame(tick);
    };
    const move = (e: MouseEvent) => {
      const d = drag.current;
      if (!d) return;
      pointerY = e.clientY;
      if (!d.on && Math.hypot(e.clientX - d.x, e.clientY - d.y) >= DRAG_START_PX) {
        d.on = true;
        edge = EDGE_IDLE;
        const { sel: s } = live.current;
        setDragging(s.includes(d.key) ? s : [d.key]);
        if (!frame) frame = requestAnimationFrame(tick);
      }
    };
    const up = (e: MouseEvent) => {
      const d = drag.current;
      drag.current = null;
      edge = EDGE_IDLE;
      if (!d?.on) return;
      setDragging(null);
      const { pages: list, sel: s, change: ch } = live.current;
      const block = s.includes(d.key) ? s : [d.key];
      const others = list.filter((p) => !block.includes(p.key));
      const root = strip.current;
      if (!root) return;
      // The slot under the pointer: before the first other page whose middle lies after it in reading order.
      let at = others.length;
      for (let i = 0; i < others.length; i++) {
        const el = root.querySelector(`[data-page-key="${others[i].key}"]`) as HTMLElement | null;
        if (!el) continue;
        const r = el.getBoundingClientRect();
        const sameRow = e.clientY < r.bottom;
        const before = rtl ? e.clientX > r.left + r.width / 2 : e.clientX < r.left + r.width / 2;
        if (e.clientY < r.top || (sameRow && before)) {
          at = i;
          break;
        }
      }
      const next = moveBlock(list, block, at);
      if (next.some((p, i) => p.key !== list[i].key)) ch(next);
    };
    window.addEventListener('mousemove', move);
    window.addEventListener('mouseup', up);
    return () => {
      if (frame) cancelAnimationFrame(frame);
      window.removeEventListener('mousemove', move);
      window.removeEventListener('mouseup', up);
    };
  }, [rtl]);

  const thumbHosts = useMemo(
    () =>
      sources.map((s, src) => (
        <PdfThumbsHost
          key={s.card.id}
          uri={s.uri}
          maxSide={THUMB_SIDE}
          onPage={(i, img) => img && setImages((m) => ({ ...m, [src + ':' + i]: 'data:image/jpeg;base64,' + img.b64 }))}
          onEnd={(r) => {
            if (!r.ok && r.code === 'password') {
              showAlert(cardTitle(s.card), st.t('x143s.lockedPdf'), [{ text: st.t('x98.gotIt') }]);
              if (src === 0) onClose();
            }
          }}
        />
      )),
    // One host per source document.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [sources],
  );

  if (!card) return null;
  const w = BASE_W * scale;
  return (
    <Dialog wide title={st.t('x17files.pagesEdit') + ': ' + cardTitle(card)} onClose={close}>
      {thumbHosts}
      <View style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 8 }}>
        <ToolButton label={st.t('x17files.pagesRotate')} icon="reload-outline" onPress={rotate} disabled={!pages.length} />
        <ToolButton label={st.t('x17files.pagesDelete')} icon="trash-outline" onPress={remove} disabled={!pages.length} />
        <ToolButton label={st.t('x17files.pagesMerge')} icon="documents-outline" onPress={merge} />
        <ToolButton label={st.t('x17files.pagesUndo')} icon="arrow-undo" onPress={back} disabled={!undo.length} />
        <ToolButton label={st.t('x144b.zoomOut')} icon="remove-circle-outline" onPress={() => zoom(0.8)} disabled={scale <= 1} />
        <ToolButton label={st.t('x144b.zoomIn')} icon="add-circle-outline" onPress={() => zoom(1.25)} disabled={scale >= 2.5} />
      </View>
      <ScrollView style={{ flex: 1, backgroundColor: '#ECEEF2', borderRadius: 12 }} contentContainerStyle={{ padding: 12 }}>
        <View ref={strip as never} role="list" aria-label={st.t('x17files.pagesEdit')} style={{ flexDirection: 'row', flexWrap: 'wrap', gap: 12 }}>
          {pages.map((p, i) => {
            const img = images[p.src + ':' + p.idx];
            const label = st.t('x17files.pageN', { n: i + 1 });
            const on = sel.includes(p.key);
            return (
              <Pressable
                key={p.key}
                dataSet={{ pageKey: String(p.key) }}
                accessibilityRole="button"
                aria-label={label}
                aria-pressed={on}
                title={label}
                onPress={() => press(p.key)}
                onPressIn={(e: { nativeEvent: { clientX?: number; clientY?: number; pageX: number; pageY: number } }) => {
                  drag.current = { key: p.key, x: e.nativeEvent.clientX ?? e.nativeEvent.pageX, y: e.nativeEvent.clientY ?? e.nativeEvent.pageY, on: false };
                }}
                style={{ width: w, alignItems: 'center', gap: 4, opacity: dragging?.includes(p.key) ? 0.4 : 1 }}
              >
                <View style={{ width: w, height: w * 1.3, alignItems: 'center', justifyContent: 'center', borderRadius: 6, borderWidth: 3, borderColor: on ? '#7A0F2E' : 'transparent', backgroundColor: '#FFFFFF' }}>
                  {img ? (
                    <Image source={{ uri: img }} resizeMode="contain" style={{ width: p.rot % 180 ? w * 1.3 - 8 : w - 8, height: p.rot % 180 ? w - 8 : w * 1.3 - 8, transform: [{ rotate: p.rot + 'deg' }] }} />
                  ) : (
                    <Icon name="document-outline" size={28} color="#9CA3AF" />
                  )}
                </View>
                <Text style={{ fontSize: 13, color: '#111827', fontWeight: on ? '800' : '400' }}>{i + 1}</Text>
              </Pressable>
            );
          })}
        </View>
      </ScrollView>
      <View style={{ flexDirection: 'row', justifyContent: 'flex-end', gap: 8 }}>
        <Btn label={st.t('menu.cancel')} text={st.t('menu.cancel')} onPress={close} />
        <Btn label={st.t('x151c.savePages')} text={st.t('x151c.savePages')} bg="#7A0F2E" color="#FFFFFF" disabled={busy || !pages.length} onPress={() => void save()} />
      </View>
    </Dialog>
  );
}
