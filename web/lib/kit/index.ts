export * from './popupGeometry';
export * from './popZoom';
export * from './dropChain';
export * from './hoverTip';
export * from './appShade';
export * from './DropMenu';
export * from './TitleBar';
export { HoverTipHost } from './HoverTipHost';
export { installKitHosts } from './install';
