// Hebrew letter numerals and the Hebrew month names used when the platform
// formatter gives no month name.

const GERESH = '\u05F3';
const GERSHAYIM = '\u05F4';

const LETTERS: ReadonlyArray<readonly [number, string]> = [
  [400, 'ת'], [300, 'ש'], [200, 'ר'], [100, 'ק'],
  [90, 'צ'], [80, 'פ'], [70, 'ע'], [60, 'ס'], [50, 'נ'], [40, 'מ'], [30, 'ל'], [20, 'כ'], [10, 'י'],
  [9, 'ט'], [8, 'ח'], [7, 'ז'], [6, 'ו'], [5, 'ה'], [4, 'ד'], [3, 'ג'], [2, 'ב'], [1, 'א'],
];

/** Hebrew numeral of a positive whole number; empty for anything else. */
export function gematria(n: number): string {
  if (!Number.isInteger(n) || n <= 0) return '';
  let letters: string;
  if (n === 15) letters = 'טו';
  else if (n === 16) letters = 'טז';
  else {
    letters = '';
    let rest = n;
    for (const [value, letter] of LETTERS) {
      while (rest >= value) {
        letters += letter;
        rest -= value;
      }
    }
  }
  const chars = Array.from(letters);
  if (chars.length === 1) return chars[0] + GERESH;
  return chars.slice(0, -1).join('') + GERSHAYIM + chars[chars.length - 1];
}

/** Month names by the formatter's month number, Tishrei 1 ... Elul 13. */
const MONTHS = ['תשרי', 'חשוון', 'כסלו', 'טבת', 'שבט', 'אדר א׳', 'אדר', 'ניסן', 'אייר', 'סיוון', 'תמוז', 'אב', 'אלול'];
const ADAR_II = 'אדר ב׳';

export function isHebrewLeapYear(year: number): boolean {
  return (((7 * year + 1) % 19) + 19) % 19 < 7;
}

/** Hebrew month name of month number 1..13 (Tishrei first); number 7 is Adar II in a leap year. */
export function hebrewMonthName(month: number, year: number): string {
  if (!Number.isInteger(month) || month < 1 || month > 13) return '';
  if (month === 7 && isHebrewLeapYear(year)) return ADAR_II;
  return MONTHS[month - 1];
}
