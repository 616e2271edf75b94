// Applies the app zoom to its content: laid out narrower, scaled up, clipped,
// and pannable sideways when it is wider than the area.
import { createContext, useContext, useEffect, useRef, useState, type ReactNode } from 'react';
import { Pressable, View } from 'react-native';
import { useT } from '../i18n';
import { FrameIcon } from '../kit/FrameIcon';
import { hoverTip } from '../kit/hoverTip';
import { platformRtl } from '../theme/dir';
import { clamp01, dragPan, lockedViewport, wheelPan, zoomBox } from './layout';
import { resetZoom, useZoom } from './state';

const InsideArea = createContext(false);
let viewportFixed = false;

function fixViewport(): void {
  if (viewportFixed || typeof document === 'undefined') return;
  viewportFixed = true;
  let meta = document.querySelector('meta[name="viewport"]');
  if (!meta) {
    meta = document.createElement('meta');
    meta.setAttribute('name', 'viewport');
    document.head.appendChild(meta);
  }
  meta.setAttribute('content', lockedViewport(meta.getAttribute('content') ?? ''));
  document.documentElement.style.touchAction = 'pan-x pan-y';
  document.addEventListener('gesturestart', (e) => e.preventDefault());
}

export function resetViewportForTests(): void {
  viewportFixed = false;
}

export function ZoomArea({ children }: { children?: ReactNode }) {
  const inside = useContext(InsideArea);
  if (inside) return <>{children}</>;
  return <ZoomAreaRoot>{children}</ZoomAreaRoot>;
}

function ZoomAreaRoot({ children }: { children?: ReactNode }) {
  const z = useZoom();
  const t = useT();
  const rtl = platformRtl();
  const [size, setSize] = useState({ w: 0, h: 0 });
  const [fx, setFx] = useState(rtl ? 1 : 0);
  const outer = useRef<HTMLElement | null>(null);
  const drag = useRef<{ x: number; y: number; fx: number } | null>(null);

  useEffect(() => fixViewport(), []);
  useEffect(() => {
    if (z === 1) setFx(rtl ? 1 : 0);
  }, [z, rtl]);

  const box = zoomBox(size.w, size.h, z, fx);
  const live = useRef({ box, fx, z });
  live.current = { box, fx, z };

  useEffect(() => {
    const el = outer.current;
    if (!el || typeof el.addEventListener !== 'function') return;
    const onWheel = (e: WheelEvent) => {
      if (e.ctrlKey || e.metaKey) {
        e.preventDefault();
        return;
      }
      const { box: b, fx: f, z: zz } = live.current;
      if (zz === 1) return;
      const next = wheelPan(f, e.deltaX, e.deltaY, e.shiftKey, b.overflow);
      if (next === null) return;
      e.preventDefault();
      setFx(next);
    };
    const onDown = (e: PointerEvent) => {
      drag.current = { x: e.clientX, y: e.clientY, fx: live.current.fx };
    };
    const onMove = (e: PointerEvent) => {
      const d = drag.current;
      const { box: b, z: zz } = live.current;
      if (!d || zz === 1) return;
      const next = dragPan(d.fx, e.clientX - d.x, e.clientY - d.y, b.overflow);
      if (next !== null) setFx(next);
    };
    const onUp = () => {
      drag.current = null;
    };
    el.addEventListener('wheel', onWheel, { passive: false });
    el.addEventListener('pointerdown', onDown);
    el.addEventListener('pointermove', onMove);
    el.addEventListener('pointerup', onUp);
    el.addEventListener('pointercancel', onUp);
    return () => {
      el.removeEventListener('wheel', onWheel);
      el.removeEventListener('pointerdown', onDown);
      el.removeEventListener('pointermove', onMove);
      el.removeEventListener('pointerup', onUp);
      el.removeEventListener('pointercancel', onUp);
    };
  }, []);

  const onLayout = (e: { nativeEvent: { layout: { width: number; height: number } } }) => {
    const { width, height } = e.nativeEvent.layout;
    setSize((s) => (Math.abs(s.w - width) <= 0.5 && Math.abs(s.h - height) <= 0.5 ? s : { w: width, h: height }));
  };

  const zoomed = z !== 1 && size.w > 0;
  const inner = zoomed
    ? {
        position: 'absolute' as const,
        left: 0,
        top: 0,
        width: box.width,
        height: box.height,
        transform: [{ translateX: ((z - 1) * box.width) / 2 - clamp01(fx) * box.overflow }, { translateY: ((z - 1) * box.height) / 2 }, { scale: z }],
      }
    : { flex: 1 };

  return (
    <InsideArea.Provider value={true}>
      <View ref={outer as never} onLayout={onLayout} style={{ flex: 1, overflow: 'hidden' }}>
        <View style={inner} testID="zoom-content">
          {children}
        </View>
        {z !== 1 ? (
          <Pressable
            accessibilityRole="button"
            accessibilityLabel={t('x144a.zoomReset')}
            aria-label={t('x144a.zoomReset')}
            {...hoverTip(t('x144a.zoomReset'))}
            onPress={resetZoom}
            style={{
              position: 'absolute',
              bottom: 16,
              ...(rtl ? { left: 12 } : { right: 12 }),
              width: 32,
              height: 32,
              borderRadius: 16,
              backgroundColor: 'rgba(255,255,255,0.94)',
              borderWidth: 1,
              borderColor: 'rgba(0,0,0,0.12)',
              alignItems: 'center',
              justifyContent: 'center',
              boxShadow: '0 1px 3px rgba(0,0,0,0.15)',
            }}
          >
            <FrameIcon name="contract-outline" size={18} color="#111111" />
          </Pressable>
        ) : null}
      </View>
    </InsideArea.Provider>
  );
}
