// Small line glyphs: file check, history, magnets, scroll mode, scan corners.
import type { ReactNode } from 'react';
import { GlyphSvg, type GlyphProps } from './GlyphSvg';

function Lines({ size = 24, color = '#111111', accessibilityLabel, width = 1.9, children }: GlyphProps & { width?: number; children: ReactNode }) {
  return (
    <GlyphSvg width={size} height={size} viewBox="0 0 24 24" label={accessibilityLabel}>
      <g fill="none" stroke={color} strokeWidth={width} strokeLinecap="round" strokeLinejoin="round">{children}</g>
    </GlyphSvg>
  );
}

/** A file outline with a bold check mark. */
export function FileCheckIcon(p: GlyphProps) {
  return (
    <Lines {...p}>
      <path d="M14 2.5H6.5a2 2 0 0 0-2 2v15a2 2 0 0 0 2 2h11a2 2 0 0 0 2-2V8Z" />
      <path d="M14 2.5V8h5.5" />
      <path d="m8.4 14.6 2.6 2.6 4.8-5" strokeWidth={3} />
    </Lines>
  );
}

/** A circular arrow with clock hands. */
export function HistoryIcon(p: GlyphProps) {
  return (
    <Lines {...p}>
      <path d="M4.4 13.5A8 8 0 1 0 5.6 7.2" />
      <path d="M3.8 3.8v4.4h4.4" />
      <path d="M12 7.5V12l3.2 2" />
    </Lines>
  );
}

/** A horseshoe magnet. */
export function MagnetIcon(p: GlyphProps) {
  return (
    <Lines {...p}>
      <path d="M5 3.5v8a7 7 0 0 0 14 0v-8h-4.5v8a2.5 2.5 0 0 1-5 0v-8Z" />
      <path d="M5 7.5h4.5M14.5 7.5H19" />
    </Lines>
  );
}

/** A bar magnet: one pole filled, the other open. */
export function StraightMagnetIcon(p: GlyphProps) {
  return (
    <Lines {...p}>
      <path d="M8 12V5a2.5 2.5 0 0 1 2.5-2.5h3A2.5 2.5 0 0 1 16 5v7Z" fill={p.color ?? '#111111'} />
      <path d="M8 12v7a2.5 2.5 0 0 0 2.5 2.5h3A2.5 2.5 0 0 0 16 19v-7" />
    </Lines>
  );
}

/** Two bars with chevrons between them. */
export function ScrollModeIcon({ size = 24, color = '#111111', accessibilityLabel }: GlyphProps) {
  return (
    <Lines size={size} color={color} accessibilityLabel={accessibilityLabel}>
      <path d="M4 3.5h16M4 20.5h16" strokeWidth={2.2} />
      <path d="m8.5 10 3.5-3.2 3.5 3.2M8.5 14l3.5 3.2 3.5-3.2" />
    </Lines>
  );
}

/** Four bold scan corners. */
export function ScanBoldIcon(p: GlyphProps) {
  return (
    <Lines {...p} width={3}>
      <path d="M15.5 20.5h2a3 3 0 0 0 3-3v-2M20.5 8.5v-2a3 3 0 0 0-3-3h-2M8.5 20.5h-2a3 3 0 0 1-3-3v-2M3.5 8.5v-2a3 3 0 0 1 3-3h2" />
    </Lines>
  );
}
