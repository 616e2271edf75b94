// Prints the stand-alone report page to a PDF: the page is drawn through an
// SVG image onto a canvas, cut into A4 pages and saved by the web view's own
// download. (The web view prints only the main page, never a frame's.)
import { PDFDocument } from 'pdf-lib';

export const PAGE_W_PX = 794;
export const PAGE_H_PX = 1123;
const SCALE = 1.5;
const A4: [number, number] = [595.28, 841.89];
const MAX_H_PX = 20000;

function toXhtml(html: string): string {
  const doc = new DOMParser().parseFromString(html, 'text/html');
  return new XMLSerializer().serializeToString(doc.documentElement);
}

function loadImage(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error('the report page could not be drawn'));
    img.src = src;
  });
}

/** The last row of the canvas that holds anything but white, plus a margin. */
function contentHeight(ctx: CanvasRenderingContext2D, w: number, h: number): number {
  const data = ctx.getImageData(0, 0, w, h).data;
  for (let y = h - 1; y >= 0; y--) {
    const row = y * w * 4;
    for (let x = 0; x < w * 4; x += 16) if (data[row + x] < 250 || data[row + x + 1] < 250 || data[row + x + 2] < 250) return Math.min(h, y + 30);
  }
  return Math.min(h, PAGE_H_PX);
}

/** The PDF bytes of a report page. */
export async function reportPdfBytes(html: string, estimatedHeight = 4000, title?: string): Promise<Uint8Array> {
  const height = Math.min(MAX_H_PX, Math.max(PAGE_H_PX, estimatedHeight));
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${PAGE_W_PX}" height="${height}"><foreignObject x="0" y="0" width="${PAGE_W_PX}" height="${height}">${toXhtml(html)}</foreignObject></svg>`;
  const img = await loadImage('data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg));
  const W = Math.round(PAGE_W_PX * SCALE);
  const H = Math.round(height * SCALE);
  const canvas = document.createElement('canvas');
  canvas.width = W;
  canvas.height = H;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('no canvas');
  ctx.fillStyle = '#FFFFFF';
  ctx.fillRect(0, 0, W, H);
  ctx.drawImage(img, 0, 0, W, H);
  const used = contentHeight(ctx, W, H);
  const pageH = Math.round(PAGE_H_PX * SCALE);
  const pdf = await PDFDocument.create();
  if (title) pdf.setTitle(title);
  for (let top = 0; top < used; top += pageH) {
    const slice = document.createElement('canvas');
    slice.width = W;
    slice.height = Math.min(pageH, used - top);
    const sctx = slice.getContext('2d')!;
    sctx.fillStyle = '#FFFFFF';
    sctx.fillRect(0, 0, W, slice.height);
    sctx.drawImage(canvas, 0, top, W, slice.height, 0, 0, W, slice.height);
    const png = await pdf.embedPng(slice.toDataURL('image/png'));
    const page = pdf.addPage(A4);
    const h = (slice.height / W) * A4[0];
    page.drawImage(png, { x: 0, y: A4[1] - h, width: A4[0], height: h });
  }
  return pdf.save();
}

/** Hands the bytes to the web view as a download named `name`. */
export function saveDownload(bytes: Uint8Array, name: string, type = 'application/pdf'): void {
  const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.style.display = 'none';
  document.body.appendChild(a);
  a.click();
  a.remove();
  // Kept a while: the web view reads the address after the click returns.
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}
