// The drawn glyphs of list types and smart-card kinds.
import type { ReactElement, ReactNode } from 'react';
import { GlyphSvg } from './GlyphSvg';

type Draw = (size: number, color: string, hole: string) => ReactElement;

function Grid({ size, children }: { size: number; children: ReactNode }) {
  return <GlyphSvg width={size} height={size} viewBox="0 0 24 24">{children}</GlyphSvg>;
}

const line = (color: string, width = 1.9) => ({ fill: 'none', stroke: color, strokeWidth: width, strokeLinecap: 'round', strokeLinejoin: 'round' }) as const;

const HANDSET = 'M6.6 3.5 8.9 3.8l1.3 3.7-1.8 1.6a11 11 0 0 0 6.5 6.5l1.6-1.8 3.7 1.3.3 2.3a2 2 0 0 1-2 2.1A16.5 16.5 0 0 1 4.5 5.5a2 2 0 0 1 2.1-2Z';
const PULSE = 'M2.5 12.5h4l2.2-6 4.2 12 2.6-7.5 1.5 1.5h4.5';

export const TYPE_GLYPHS: Readonly<Record<string, Draw>> = {
  cart: (s, c) => (
    <Grid size={s}>
      <path d="M2.5 3.5h2.6l2.3 11.2a1.5 1.5 0 0 0 1.5 1.2h8.6a1.5 1.5 0 0 0 1.5-1.1l1.6-6.8H6" {...line(c)} />
      <circle cx={9.5} cy={20} r={1.6} fill={c} />
      <circle cx={17} cy={20} r={1.6} fill={c} />
    </Grid>
  ),
  'bag-handle-outline': (s, c) => (
    <Grid size={s}>
      <path d="M4.5 8h15l-1 11.2a2 2 0 0 1-2 1.8h-9a2 2 0 0 1-2-1.8Z" {...line(c)} />
      <path d="M8.5 10.5V7a3.5 3.5 0 0 1 7 0v3.5" {...line(c)} />
    </Grid>
  ),
  'heart-circle': (s, c, h) => (
    <Grid size={s}>
      <circle cx={12} cy={12} r={9.5} fill={c} />
      <path d="M12 17s-4.6-2.9-4.6-6.1A2.4 2.4 0 0 1 12 9.7a2.4 2.4 0 0 1 4.6 1.2C16.6 14.1 12 17 12 17Z" fill={h} />
    </Grid>
  ),
  'id-card': (s, c) => (
    <Grid size={s}>
      <rect x={5} y={2.5} width={14} height={19} rx={2.5} {...line(c)} />
      <path d="M10 6h4" {...line(c)} />
      <circle cx={12} cy={11} r={2.3} fill={c} />
      <path d="M8 17.5a4 4 0 0 1 8 0Z" fill={c} />
    </Grid>
  ),
  funnel: (s, c) => (
    <Grid size={s}>
      <path d="M3.5 4.5h17l-6.5 8v6l-4 2v-8Z" {...line(c)} />
    </Grid>
  ),
  person: (s, c) => (
    <Grid size={s}>
      <circle cx={12} cy={7.5} r={3.8} fill={c} />
      <path d="M4.5 20.5a7.5 7.5 0 0 1 15 0Z" fill={c} />
    </Grid>
  ),
  'person-add': (s, c) => (
    <Grid size={s}>
      <circle cx={10} cy={7.5} r={3.5} fill={c} />
      <path d="M3 20.5a7 7 0 0 1 14 0Z" fill={c} />
      <path d="M19 5.5v6M16 8.5h6" {...line(c, 2.2)} />
    </Grid>
  ),
  call: (s, c) => (
    <Grid size={s}>
      <path d={HANDSET} fill={c} />
    </Grid>
  ),
  'call-outline': (s, c) => (
    <Grid size={s}>
      <path d={HANDSET} {...line(c)} />
    </Grid>
  ),
  pulse: (s, c) => (
    <Grid size={s}>
      <path d={PULSE} {...line(c, 2.4)} />
    </Grid>
  ),
  'pulse-outline': (s, c) => (
    <Grid size={s}>
      <path d={PULSE} {...line(c, 1.5)} />
    </Grid>
  ),
};
