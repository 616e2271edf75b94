// Width of a text line in a given font, measured off screen.
export interface FontSpec {
  fontSize?: number;
  fontWeight?: string | number;
  fontFamily?: string;
  fontStyle?: string;
  letterSpacing?: number;
}

export type Measure = (text: string, font: FontSpec) => number;

// The stack react-native-web puts in place of "System".
const SYSTEM_FONT = '-apple-system,BlinkMacSystemFont,"Segoe UI",Roboto,Helvetica,Arial,sans-serif';
export const DEFAULT_FONT_SIZE = 14;

export function cssFont(f: FontSpec): string {
  const family = (f.fontFamily ?? 'System').replace('System', SYSTEM_FONT);
  return `${f.fontStyle ?? 'normal'} ${f.fontWeight ?? 'normal'} ${f.fontSize ?? DEFAULT_FONT_SIZE}px ${family}`;
}

let ctx: CanvasRenderingContext2D | null | undefined;

function canvasMeasure(text: string, f: FontSpec): number {
  if (ctx === undefined) {
    try {
      ctx = typeof document !== 'undefined' ? document.createElement('canvas').getContext('2d') : null;
    } catch {
      ctx = null;
    }
  }
  const size = f.fontSize ?? DEFAULT_FONT_SIZE;
  const spacing = (f.letterSpacing ?? 0) * [...text].length;
  if (!ctx) return [...text].length * size * 0.55 + spacing;
  ctx.font = cssFont(f);
  return ctx.measureText(text).width + spacing;
}

let measure: Measure = canvasMeasure;

export const measureText: Measure = (text, font) => measure(text, font);

/** Replaces the measurer (tests); returns the one it replaced. */
export function setMeasure(m: Measure | null): Measure {
  const old = measure;
  measure = m ?? canvasMeasure;
  return old;
}

/** The font fields of a style, flattened from arrays. */
export function fontOf(style: unknown): FontSpec {
  const out: FontSpec = {};
  const walk = (s: unknown) => {
    if (!s) return;
    if (Array.isArray(s)) return s.forEach(walk);
    if (typeof s !== 'object') return;
    const o = s as Record<string, unknown>;
    if (typeof o.fontSize === 'number') out.fontSize = o.fontSize;
    if (o.fontWeight !== undefined) out.fontWeight = o.fontWeight as string | number;
    if (typeof o.fontFamily === 'string') out.fontFamily = o.fontFamily;
    if (typeof o.fontStyle === 'string') out.fontStyle = o.fontStyle;
    if (typeof o.letterSpacing === 'number') out.letterSpacing = o.letterSpacing;
  };
  walk(style);
  return out;
}
