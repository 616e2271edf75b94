export * from './constants';
export * from './paths';
export * from './state';
export * from './nav';
export * from './hooks';
export * from './menu';
export * from './split';
export * from './paneScreens';
export { PaneHost, PaneEmpty, setPaneEmptyContent } from './PaneHost';
export { MenuMinProbe, probeNeed } from './MenuMinProbe';
export { getCoresMode, setCoresMode, useCoresMode } from './coresView';
export * from './splitViews';
export {
  SplitView, SplitCard, SplitScreen, SplitScroll, SplitWindowsIcon, SplitSwapDropIcon, KamhatzDivider, useSplitCards, useInnerSplit,
  useScrollMode, useListInline, ScrollModeOverride, ListInlineBlock, splitRouteOf, type SplitCtl, type SplitViewProps,
} from './SplitView';
