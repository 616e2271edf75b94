// First import of the page entry: fixes the text size and patches style-sheet
// creation before any other module builds a style sheet.
import { setupTextSize } from './textSize';

setupTextSize();
