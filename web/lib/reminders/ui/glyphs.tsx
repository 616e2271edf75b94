// The few icon glyphs the reminder screens draw, tinted by colour from the
// icon set's outlines. Stands in until the kit's icon component is in place.
import {
  add,
  archiveOutline,
  checkmark,
  ellipsisHorizontal,
  hourglass,
  informationCircleOutline,
  notifications,
  playSkipForward,
  repeat,
  trashOutline,
} from 'ionicons/icons';

const SVGS = {
  bell: notifications,
  repeat,
  hourglass,
  check: checkmark,
  skip: playSkipForward,
  more: ellipsisHorizontal,
  info: informationCircleOutline,
  trash: trashOutline,
  archive: archiveOutline,
  add,
} as const;
export type GlyphName = keyof typeof SVGS;

// The outlines lean on the icon set's style sheet for their strokes; a mask
// image has none, so the rules travel inside each picture.
const OUTLINE_CSS = '<style>.ionicon-fill-none{fill:none}.ionicon-stroke-width{stroke-width:32px;stroke:#000}</style>';

const urls = new Map<string, string>();
function urlOf(name: GlyphName): string {
  let u = urls.get(name);
  if (!u) {
    const raw = SVGS[name].replace(/^data:image\/svg\+xml;utf8,/, '').replace(/(<svg[^>]*>)/, `$1${OUTLINE_CSS}`);
    u = `url("data:image/svg+xml;utf8,${encodeURIComponent(raw)}")`;
    urls.set(name, u);
  }
  return u;
}

export function Glyph({ name, size, color }: { name: GlyphName; size: number; color: string }) {
  const mask = urlOf(name);
  return (
    <span
      aria-hidden
      style={{
        display: 'inline-block',
        width: size,
        height: size,
        flexShrink: 0,
        backgroundColor: color,
        WebkitMaskImage: mask,
        maskImage: mask,
        WebkitMaskSize: 'contain',
        maskSize: 'contain',
        WebkitMaskRepeat: 'no-repeat',
        maskRepeat: 'no-repeat',
        WebkitMaskPosition: 'center',
        maskPosition: 'center',
      }}
    />
  );
}
