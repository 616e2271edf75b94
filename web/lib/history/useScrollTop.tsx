// Scroll support for a screen: remembers its offset for back and forward and
// offers a button back to the top once the user has scrolled far.
import { useCallback, useContext, useEffect, useRef, useState, type ReactNode } from 'react';
import { PaneContext } from '../wide/menu';
import { getCurrentTab, getPaneStack } from '../wide/state';
import { Pressable } from 'react-native';
import { useT } from '../i18n';
import { useKitShade } from '../kit/appShade';
import { FrameIcon } from '../kit/FrameIcon';
import { hoverTip } from '../kit/hoverTip';
import { registerScroller } from './keepInView';
import { offsetOnFocus, RESTORE_AGAIN_MS, saveOffset, SCROLL_THROTTLE, scrollKey, showsTopButton } from './scroll';

interface ScrollTarget {
  scrollTo(o: { y: number; animated?: boolean }): void;
}

function windowHeight(): number {
  return typeof window === 'undefined' ? 0 : window.innerHeight;
}

export function useScrollTop(remember = true) {
  const ref = useRef<ScrollTarget | null>(null);
  const [shown, setShown] = useState(false);
  const key = useRef('');
  const y = useRef(0);
  const t = useT();
  const shade = useKitShade();

  const pane = useContext(PaneContext);
  const paneTab = pane ? getCurrentTab() : null;
  useEffect(() => {
    // Inside a pane the offset belongs to the pane's stack, else to the address.
    key.current = paneTab ? scrollKey({ tab: paneTab, stack: getPaneStack(paneTab) }) : scrollKey();
    const start = offsetOnFocus(key.current, remember);
    const timers: ReturnType<typeof setTimeout>[] = [];
    if (start > 0) {
      for (const ms of RESTORE_AGAIN_MS) timers.push(setTimeout(() => ref.current?.scrollTo({ y: start, animated: false }), ms));
    } else {
      ref.current?.scrollTo({ y: 0, animated: false });
    }
    y.current = start;
    setShown(showsTopButton(start, windowHeight()));
    const off = remember
      ? registerScroller({
          scrollBy: (dy) => ref.current?.scrollTo({ y: Math.max(0, y.current + dy), animated: true }),
          viewTop: (cb) => cb(0),
          box: (cb) => cb({ x: 0, y: 0, w: typeof window === 'undefined' ? 0 : window.innerWidth, h: windowHeight() }),
        })
      : () => {};
    return () => {
      for (const id of timers) clearTimeout(id);
      off();
    };
  }, [remember, pane?.key]); // eslint-disable-line react-hooks/exhaustive-deps

  const onScroll = useCallback(
    (e: { nativeEvent: { contentOffset: { y: number } } }) => {
      const off = e.nativeEvent.contentOffset.y;
      y.current = off;
      if (remember) saveOffset(key.current, off);
      setShown(showsTopButton(off, windowHeight()));
    },
    [remember],
  );

  const button: ReactNode = shown ? (
    <Pressable
      accessibilityRole="button"
      accessibilityLabel={t('scrolling.scrollTop')}
      aria-label={t('scrolling.scrollTop')}
      {...hoverTip(t('scrolling.scrollTop'))}
      onPress={() => ref.current?.scrollTo({ y: 0, animated: true })}
      style={{
        position: 'absolute',
        bottom: 24,
        alignSelf: 'center',
        width: 52,
        height: 52,
        borderRadius: 26,
        alignItems: 'center',
        justifyContent: 'center',
        backgroundColor: shade.main,
        boxShadow: '0 2px 6px rgba(0,0,0,0.25)',
      }}
    >
      <FrameIcon name="arrow-up" size={26} color={shade.text} />
    </Pressable>
  ) : null;

  return { ref, onScroll, scrollEventThrottle: SCROLL_THROTTLE, button, extraPad: 0 };
}

export function useKeyboardPad(): number {
  return 0;
}

export function useBottomInset(): number {
  return 0;
}
