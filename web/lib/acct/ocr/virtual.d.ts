declare module 'virtual:tallora-ocr' {
  /** Addresses of the OCR page ("html"), the engine ("core") and the trained data ("lang:eng", ...). */
  export const TESS_ASSETS: Record<string, string>;
  /** The address the OCR page's worker asks for, mapped to blob addresses inside the page. */
  export const TESS_FAKE: string;
}
