// The archive box, alone or with what is being done to it.
import { GlyphSvg, type GlyphProps } from './GlyphSvg';

const LID = 'M3 4.5h18a1 1 0 0 1 1 1V8a1 1 0 0 1-1 1H3a1 1 0 0 1-1-1V5.5a1 1 0 0 1 1-1Z';
const BODY = 'M4 9v9.5A2 2 0 0 0 6 20.5h12a2 2 0 0 0 2-2V9';
const MARKS = {
  plain: 'M10 12.5h4',
  down: 'M12 11.5v6M9.3 14.8 12 17.5l2.7-2.7',
  up: 'M12 17.5v-6M9.3 14.2 12 11.5l2.7 2.7',
  x: 'M9.6 12.2l4.8 4.8M14.4 12.2l-4.8 4.8',
} as const;

function ArchiveGlyph({ size = 24, color = '#111111', accessibilityLabel, mark }: GlyphProps & { mark: keyof typeof MARKS }) {
  return (
    <GlyphSvg width={size} height={size} viewBox="0 0 24 24" label={accessibilityLabel}>
      <g fill="none" stroke={color} strokeWidth={1.9} strokeLinecap="round" strokeLinejoin="round">
        <path d={LID} />
        <path d={BODY} />
        <path d={MARKS[mark]} />
      </g>
    </GlyphSvg>
  );
}

export const Archive = (p: GlyphProps) => <ArchiveGlyph {...p} mark="plain" />;
export const ArchiveDown = (p: GlyphProps) => <ArchiveGlyph {...p} mark="down" />;
export const ArchiveRestore = (p: GlyphProps) => <ArchiveGlyph {...p} mark="up" />;
export const ArchiveX = (p: GlyphProps) => <ArchiveGlyph {...p} mark="x" />;
