// Files dragged in from the desktop are added where they are dropped. While a
// file drag is over the page, frames ignore the pointer so the drop reaches
// the zone; a drop outside every zone does nothing (the web view would
// otherwise open the file in place of the program).
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Text, View } from 'react-native';
import { useStore } from '../../store/store';
import { useAccount } from '../../router/account';
import { addFiles, fromDomFile, type NamedFile } from '../add';
import { hostDroppedFiles } from './hostDrops';
import type { FilePlace } from '../types';
import { showAddReport } from './addReport';
import { filesBlocked } from './guest';
import { showAlert } from '../../alerts/queue';
import { dropDragged, dropOwnCards } from '../../acct/ui/dropCards';
import { dropTargetProps } from '../../places/ui/drag';
import { sharedListBlocked } from '../../acct/cardActions';
import { getFiles } from '../store';
import { ownDragBack } from './dragOut';

// The web view names a drag of desktop files by its file list only until the drop.
const isFileDrag = (e: DragEvent) => !!e.dataTransfer && [...e.dataTransfer.types].some((t) => t === 'Files' || t === 'text/uri-list');
const FRAME_RESTORE_MS = 400;

let guardCount = 0;
let restoreTimer: ReturnType<typeof setTimeout> | null = null;

function framesIgnorePointer(on: boolean) {
  for (const f of document.querySelectorAll('iframe')) (f as HTMLElement).style.pointerEvents = on ? 'none' : '';
}

function pageGuard(e: DragEvent) {
  if (!isFileDrag(e)) return;
  e.preventDefault();
  if (e.dataTransfer && e.type === 'dragover' && !(e as DragEvent & { tlZone?: boolean }).tlZone) e.dataTransfer.dropEffect = 'none';
  framesIgnorePointer(true);
  if (restoreTimer) clearTimeout(restoreTimer);
  restoreTimer = setTimeout(() => framesIgnorePointer(false), FRAME_RESTORE_MS);
}

/** The page-wide guard, mounted once by the files host. */
export function useFileDragGuard(): void {
  useEffect(() => {
    if (guardCount++ === 0) {
      for (const n of ['dragenter', 'dragover', 'drop'] as const) window.addEventListener(n, pageGuard);
    }
    return () => {
      if (--guardCount === 0) for (const n of ['dragenter', 'dragover', 'drop'] as const) window.removeEventListener(n, pageGuard);
    };
  }, []);
}

type DomEntry = { isDirectory?: boolean };

/** The files of a drop, with a mark when folders were among them. */
export function droppedFiles(dt: DataTransfer): { files: File[]; folders: boolean } {
  let folders = false;
  const files: File[] = [];
  const items = [...(dt.items ?? [])];
  if (items.length) {
    for (const it of items) {
      if (it.kind !== 'file') continue;
      const entry = (it as DataTransferItem & { webkitGetAsEntry?: () => DomEntry | null }).webkitGetAsEntry?.();
      if (entry?.isDirectory) {
        folders = true;
        continue;
      }
      const f = it.getAsFile();
      if (f) files.push(f);
    }
  } else files.push(...dt.files);
  return { files, folders };
}

export function FileDropZone({ place, children, compact }: { place?: FilePlace | null; children: ReactNode; compact?: boolean }) {
  const st = useStore();
  const account = useAccount();
  const ref = useRef<HTMLElement | null>(null);
  const [over, setOver] = useState(false);
  const live = useRef({ st, account, place });
  live.current = { st, account, place };
  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    let depth = 0;
    const enter = (e: DragEvent) => {
      if (!isFileDrag(e)) return;
      depth++;
      setOver(true);
    };
    const overZone = (e: DragEvent) => {
      if (!isFileDrag(e)) return;
      e.preventDefault();
      (e as DragEvent & { tlZone?: boolean }).tlZone = true;
      if (e.dataTransfer) e.dataTransfer.dropEffect = 'copy';
    };
    const leave = (e: DragEvent) => {
      if (!isFileDrag(e)) return;
      depth = Math.max(0, depth - 1);
      if (!depth) setOver(false);
    };
    const drop = (e: DragEvent) => {
      if (!isFileDrag(e) || !e.dataTransfer) return;
      e.preventDefault();
      depth = 0;
      setOver(false);
      const { st: s, account: a, place: p } = live.current;
      const dom = droppedFiles(e.dataTransfer);
      void (async () => {
        let files: NamedFile[] = dom.files.map(fromDomFile);
        let folders = dom.folders;
        if (!files.length && !folders) ({ files, folders } = await hostDroppedFiles());
        if (folders) showAlert(s.t('x134a.files'), s.t('x150f.folders'), [{ text: s.t('x98.gotIt') }]);
        if (!files.length) return;
        if (filesBlocked(s.t, a)) return;
        // Our own cards dragged out and straight back in move instead of coming in twice.
        const back = ownDragBack(files.map((f) => f.size), (id) => !!getFiles().cards[id] && !getFiles().cards[id].deletedAt);
        if (back) {
          dropOwnCards(s, back, { place: p });
          return;
        }
        // Documents never go into a list that is shared with others.
        if (p?.list && sharedListBlocked(s.state, p.list)) {
          showAlert(s.t('x17files.sharedListTitle'), s.t('x17files.sharedListBody'), [{ text: s.t('x98.gotIt') }]);
          return;
        }
        const r = await addFiles(files, p);
        showAddReport(s.t, r, (text) => s.notify(text, 'document-outline', 2500));
      })();
    };
    el.addEventListener('dragenter', enter);
    el.addEventListener('dragover', overZone);
    el.addEventListener('dragleave', leave);
    el.addEventListener('drop', drop);
    return () => {
      el.removeEventListener('dragenter', enter);
      el.removeEventListener('dragover', overZone);
      el.removeEventListener('dragleave', leave);
      el.removeEventListener('drop', drop);
    };
  }, []);
  return (
    <View
      ref={ref as never}
      {...dropTargetProps('files-zone:' + (place?.list ?? '') + ':' + (place?.folder ?? ''), ['doc'], (d, info) => {
        if (!filesBlocked(st.t, account)) dropDragged(st, d.id, { place, copy: info.copy });
      })}
      role="region"
      aria-label={st.t('x150f.dropHere')}
      style={compact ? undefined : { flex: 1, minHeight: 240 }}
    >
      {children}
      {over ? (
        <View pointerEvents="none" style={{ position: 'absolute', top: 0, bottom: 0, start: 0, end: 0, borderWidth: 3, borderStyle: 'dashed', borderColor: '#7A0F2E', borderRadius: 14, backgroundColor: 'rgba(255,201,168,0.35)', alignItems: 'center', justifyContent: 'center' }}>
          {compact ? null : <Text style={{ fontSize: 18, fontWeight: '800', color: '#7A0F2E' }}>{st.t('x150f.dropHere')}</Text>}
        </View>
      ) : null}
    </View>
  );
}
