// The PDF library is large and only needed once a document is read or made:
// it is a script of its own, loaded on first use. A load that failed is tried
// again on the next use.
type PdfLib = typeof import('pdf-lib');

let loading: Promise<PdfLib> | null = null;

export function pdfLib(): Promise<PdfLib> {
  loading ??= import('pdf-lib').catch((e: unknown) => {
    loading = null;
    throw e;
  });
  return loading;
}
