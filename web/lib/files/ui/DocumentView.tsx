// The visible viewer: the viewer page in a frame sandboxed to scripts, one
// document handed to it, a header with zoom, edit and close, and a layer for
// loading and failures.
import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Pressable, Text, View } from 'react-native';
import { Icon, type IconName } from '../../kit';
import { useStore } from '../../store/store';
import { loadViewerPage } from '../viewer/load';

export type ViewStatus = 'loading' | 'ready' | 'notPdf' | 'notReady' | 'password' | 'broken' | 'crashed';

export function errorStatus(code: unknown): ViewStatus {
  if (code === 'password') return 'password';
  if (code === 'libs') return 'notReady';
  if (code === 'notPdf') return 'notPdf';
  return 'broken';
}

/** Viewer texts: the "xview." table, else English, else the key. */
export function useViewerText(): (name: string) => string {
  const { t } = useStore();
  return (name) => t('xview.' + name);
}

export interface DocumentViewProps {
  uri: string | null;
  kind: string;
  name: string;
  onClose: () => void;
  onEdit?: () => void;
  editLabel?: string;
  editDisabled?: boolean;
  infoExtra?: ReactNode;
}

function HeadButton({ label, icon, onPress, disabled }: { label: string; icon: IconName; onPress: () => void; disabled?: boolean }) {
  return (
    <Pressable
      accessibilityRole="button"
      aria-label={label}
      aria-disabled={disabled || undefined}
      title={label}
      onPress={disabled ? undefined : onPress}
      style={{ width: 46, height: 46, alignItems: 'center', justifyContent: 'center', opacity: disabled ? 0.4 : 1 }}
    >
      <Icon name={icon} size={29} color="#111827" />
    </Pressable>
  );
}

export function DocumentView({ uri, kind, name, onClose, onEdit, editLabel, editDisabled, infoExtra }: DocumentViewProps) {
  const text = useViewerText();
  const [status, setStatus] = useState<ViewStatus>(uri && kind === 'pdf' ? 'loading' : uri ? 'notPdf' : 'broken');
  const [html, setHtml] = useState<string | null>(null);
  const frame = useRef<HTMLIFrameElement | null>(null);
  useEffect(() => {
    if (!uri || kind !== 'pdf') return;
    let gone = false;
    let opened = false;
    loadViewerPage().then(
      (p) => !gone && (p.libs.pdf ? setHtml(p.html) : setStatus('notReady')),
      () => !gone && setStatus('notReady'),
    );
    const onMessage = (e: MessageEvent) => {
      const win = frame.current?.contentWindow;
      if (!win || e.source !== win) return;
      const m = (e.data as { tlvOut?: { type?: string; code?: string } } | null)?.tlvOut;
      if (!m) return;
      if (m.type === 'ready' && !opened) {
        opened = true;
        void fetch(uri)
          .then((r) => {
            if (!r.ok) throw new Error('status ' + r.status);
            return r.arrayBuffer();
          })
          .then(
            (buf) => win.postMessage({ tlv: 'open', kind, buf }, '*', [buf]),
            () => !gone && setStatus('broken'),
          );
      } else if (m.type === 'loaded') setStatus('ready');
      else if (m.type === 'error') setStatus(errorStatus(m.code));
    };
    window.addEventListener('message', onMessage);
    return () => {
      gone = true;
      window.removeEventListener('message', onMessage);
    };
  }, [uri, kind]);
  const zoom = (dir: number) => frame.current?.contentWindow?.postMessage({ tlv: 'zoom', dir }, '*');
  const download = () => {
    if (!uri) return;
    const a = document.createElement('a');
    a.href = uri;
    a.download = name;
    a.click();
  };
  const failIcon: IconName = status === 'password' ? 'lock-closed-outline' : status === 'notPdf' ? 'document-outline' : 'alert-circle-outline';
  return (
    <View style={{ flex: 1, backgroundColor: '#ECEEF2' }}>
      <View style={{ height: 56, flexDirection: 'row', alignItems: 'center', paddingHorizontal: 20, gap: 20, backgroundColor: '#FFFFFF', borderBottomWidth: 1, borderColor: '#E5E7EB' }}>
        <Text role="heading" numberOfLines={1} style={{ flex: 1, fontSize: 18, fontWeight: '800', color: '#111827' }}>{name}</Text>
        {infoExtra}
        {status === 'ready' ? <HeadButton label={text('zoomOut')} icon="remove-circle-outline" onPress={() => zoom(-1)} /> : null}
        {status === 'ready' ? <HeadButton label={text('zoomIn')} icon="add-circle-outline" onPress={() => zoom(1)} /> : null}
        {onEdit ? <HeadButton label={editLabel ?? text('edit')} icon="create-outline" onPress={onEdit} disabled={editDisabled} /> : null}
        <HeadButton label={text('close')} icon="close" onPress={onClose} />
      </View>
      <View style={{ flex: 1 }}>
        {html ? (
          <iframe ref={frame} title={name} srcDoc={html} sandbox="allow-scripts" style={{ border: 0, width: '100%', height: '100%', display: 'block' }} />
        ) : null}
        {status !== 'ready' ? (
          <View role={status === 'loading' ? 'progressbar' : 'alert'} aria-label={text(status === 'loading' ? 'loading' : status)} style={{ position: 'absolute', top: 0, bottom: 0, start: 0, end: 0, alignItems: 'center', justifyContent: 'center', gap: 14, backgroundColor: '#ECEEF2' }}>
            <Icon name={status === 'loading' ? 'hourglass-outline' : failIcon} size={48} color="#7A0F2E" />
            <Text style={{ fontSize: 16, color: '#111827', textAlign: 'center', maxWidth: 420 }}>{text(status)}</Text>
            {status === 'broken' && uri ? (
              <Pressable accessibilityRole="button" aria-label={text('share')} title={text('share')} onPress={download} style={{ backgroundColor: '#7A0F2E', borderRadius: 10, paddingVertical: 9, paddingHorizontal: 16 }}>
                <Text style={{ color: '#FFFFFF', fontWeight: '700' }}>{text('share')}</Text>
              </Pressable>
            ) : null}
          </View>
        ) : null}
      </View>
    </View>
  );
}
