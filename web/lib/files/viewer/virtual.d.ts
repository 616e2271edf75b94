declare module 'virtual:tallora-viewer' {
  /** The self-contained document viewer page. */
  export const VIEWER_HTML: string;
  /** The document kinds the page can show. */
  export const VIEWER_LIBS: { pdf: boolean };
}
