// The page's background gradient, with the content in the app-zoom area.
import { Children, isValidElement, type ReactNode } from 'react';
import { View } from 'react-native';
import { useStore } from '../../store/store';
import { pageBackground } from '../../theme/palette';
import { ZoomArea } from '../../zoom/area';
import { Watermark } from './Watermark';

/** Marks an element that stays outside the zoom area. */
export function ZoomFixed({ children }: { children?: ReactNode }) {
  return <>{children}</>;
}

const isFixed = (c: ReactNode) => c === null || c === undefined || typeof c === 'boolean' || (isValidElement(c) && c.type === ZoomFixed);

export function PageBackground({ children, zoom = true }: { children?: ReactNode; zoom?: boolean }) {
  const { fullState } = useStore();
  const stops = pageBackground(fullState.settings?.pageBg);
  const bg = { flex: 1, backgroundColor: stops[stops.length - 1], backgroundImage: `linear-gradient(${stops.join(', ')})` } as Record<string, unknown>;
  if (!zoom) return <View style={bg}>{children}</View>;
  const list = Children.toArray(children);
  let i = 0;
  while (i < list.length && isFixed(list[i])) i++;
  return (
    <View style={bg}>
      {list.slice(0, i)}
      <ZoomArea>
        <Watermark />
        {list.slice(i)}
      </ZoomArea>
    </View>
  );
}
