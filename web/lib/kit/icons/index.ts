export { Icon, hasIcon, filledName, iconSvg, ICON_SHAPES, type IconName, type IconProps } from './Icon';
export { ION_NAMES, MDI_NAMES } from './iconNames';
