import { PALETTE } from '../../theme/palette';

/** The main hex of a colour key (solid or gradient); blue for none. */
export const shadeMain = (key: string | null | undefined): string => (key && PALETTE[key]?.main) || PALETTE.blue.main;
export const shadeSoft = (key: string | null | undefined): string => (key && PALETTE[key]?.soft) || PALETTE.blue.soft;
