"""The OCR page in the real program: the embedded page, engine and trained data, run in a sandboxed
frame under the program's own policy, read the scanned sample documents.
Usage: ocr_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import base64
import glob
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, screenshot  # noqa: E402
import journey  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DOCS = os.path.join(ROOT, "tests", "fixtures", "documents")
OCR_DIR = os.path.join(ROOT, "web", "dist", "assets", "assets", "ocr")


def ocr_assets():
    """The embedded OCR files by their names in the page ("html", "core", "lang:eng", ...)."""
    out = {}
    for path in glob.glob(os.path.join(OCR_DIR, "*")):
        base = os.path.basename(path)
        stem = base.split("-")[0]
        name = {"ocr": "html", "core": "core"}.get(stem, "lang:" + stem)
        out[name] = "/assets/assets/ocr/" + base
    return out


# Loads the OCR page into a hidden sandboxed frame, hands it the engine, the trained data and the
# image, and answers what the page answered, with the time the recognition took.
RUN_OCR = r"""
const [assets, langs, imageB64, maxSide, twice] = arguments;
const done = arguments[arguments.length - 1];
(async () => {
  const html = await (await fetch(assets.html)).text();
  const frame = document.createElement('iframe');
  frame.setAttribute('sandbox', 'allow-scripts');
  frame.title = 'ocr';
  frame.style.cssText = 'position:fixed;left:0;top:0;width:320px;height:480px;border:0;opacity:0;pointer-events:none';
  const inbox = [];
  let wake = null;
  addEventListener('message', (e) => {
    if (e.source !== frame.contentWindow || !e.data || !e.data.tloOut) return;
    inbox.push(e.data.tloOut);
    if (wake) wake();
  });
  const next = async (type, ms = 180000) => {
    const end = performance.now() + ms;
    for (;;) {
      const i = inbox.findIndex((m) => m.type === type || m.type === 'error');
      if (i >= 0) return inbox.splice(i, 1)[0];
      if (performance.now() > end) throw new Error('no ' + type);
      await new Promise((r) => { wake = r; setTimeout(r, 200); });
    }
  };
  frame.srcdoc = html;
  document.body.appendChild(frame);
  const ready = await next('ready', 20000);
  const w = frame.contentWindow;
  const put = async (name, buf) => { w.postMessage({ tlo: 'put', name, buf }, '*', [buf]); await next('put'); };
  for (const name of ['core', ...langs.split('+').map((c) => 'lang:' + c)]) await put(name, await (await fetch(assets[name])).arrayBuffer());
  await new Promise((r) => setTimeout(r, 50));
  const img = Uint8Array.from(atob(imageB64), (c) => c.charCodeAt(0)).buffer;
  const runs = [];
  for (let k = 0; k < (twice ? 2 : 1); k++) {
    w.postMessage({ tlo: 'put', name: 'img', buf: img.slice(0) }, '*');
    await next('put');
    const t0 = performance.now();
    w.postMessage({ tlo: 'run', id: k + 1, langs, maxSide }, '*');
    const res = await next('result');
    runs.push({ ms: performance.now() - t0, res });
  }
  // Each image is used once.
  w.postMessage({ tlo: 'run', id: 99, langs, maxSide }, '*');
  const again = await next('result');
  frame.remove();
  return { caps: ready.caps, runs, again };
})().then(done, (e) => done({ failed: String(e && e.message || e) }));
"""


def run_ocr(s, doc, langs, max_side=2000, twice=False):
    with open(os.path.join(DOCS, doc), "rb") as f:
        image = base64.b64encode(f.read()).decode()
    out = s.execute_async(RUN_OCR, ocr_assets(), langs, image, max_side, twice, timeout=400)
    check(isinstance(out, dict) and "failed" not in out, f"OCR run: {out}")
    check(out["caps"].get("ok"), f"capabilities {out['caps']}")
    return out


def text_of(result):
    """The page's lines as text, words left to right (right-to-left words are checked one by one)."""
    check(result.get("type") == "result", f"result {result}")
    return "\n".join(" ".join(w[0] for w in sorted(line[4], key=lambda w: w[1])) for line in result["lines"])


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && document.getElementById('root').childElementCount > 0")


def english_scan(args, home, driver):
    s = driver.session()
    try:
        wait_page(s)
        out = run_ocr(s, "gb-invoice.png", "eng")
        res = out["runs"][0]["res"]
        text = text_of(res)
        for want in ("Harbour Lane Design Ltd", "HLD-2025-0193", "12/05/2025", "£1,200.00", "£200.00", "123 4567 82"):
            check(want in text, f"{want!r} read from the scan:\n{text}")
        # A 2480 x 3508 page read at the longer side of 2,000 pixels.
        check(max(res["W"], res["H"]) == 2000, f"scaled size {res['W']}x{res['H']}")
        words = [w for line in res["lines"] for w in line[4]]
        check(all(0 <= w[5] <= 100 for w in words) and sum(w[5] for w in words) / len(words) > 80,
              "confident words")
        check(out["again"] == {"type": "error", "id": 99, "code": "noimg"}, f"second run {out['again']}")
        us = text_of(run_ocr(s, "us-receipt.png", "eng")["runs"][0]["res"])
        for want in ("WHOLE FOODS MARKET", "0388-2215", "06/07/2025", "$33.50"):
            check(want in us, f"{want!r} read from the receipt:\n{us}")
        screenshot(args, "ocr-english")
    finally:
        s.close()


def hebrew_scan(args, home, driver):
    s = driver.session()
    try:
        wait_page(s)
        res = run_ocr(s, "il-invoice.png", "heb+eng")["runs"][0]["res"]
        words = {w[0].replace("\u200e", "").replace("\u200f", "") for line in res["lines"] for w in line[4]}
        text = text_of(res)
        for want in ("חשבונית", "512479833", "0417", "12/05/2025", "1,180.00", "180.00", "1,000.00"):
            check(any(want in w for w in words), f"{want!r} read from the Hebrew scan:\n{text}")
        receipt = {w[0] for line in run_ocr(s, "il-receipt.png", "heb+eng")["runs"][0]["res"]["lines"] for w in line[4]}
        for want in ("קבלה", "2290", "03/06/2025", "68.00", "039277116"):
            check(any(want in w for w in receipt), f"{want!r} read from the Hebrew receipt: {sorted(receipt)}")
    finally:
        s.close()


# Blank pictures drawn in the page: the scaling rules and the one-run-at-a-time rule of the OCR page.
PAGE_RULES = r"""
const [assets] = arguments;
const done = arguments[arguments.length - 1];
(async () => {
  const frame = document.createElement('iframe');
  frame.setAttribute('sandbox', 'allow-scripts');
  frame.style.cssText = 'position:fixed;left:0;top:0;width:320px;height:480px;border:0;opacity:0;pointer-events:none';
  const inbox = [];
  addEventListener('message', (e) => { if (e.source === frame.contentWindow && e.data && e.data.tloOut) inbox.push(e.data.tloOut); });
  const next = async (pred, ms = 120000) => {
    const end = performance.now() + ms;
    for (;;) {
      const i = inbox.findIndex(pred);
      if (i >= 0) return inbox.splice(i, 1)[0];
      if (performance.now() > end) throw new Error('timed out');
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  frame.srcdoc = await (await fetch(assets.html)).text();
  document.body.appendChild(frame);
  await next((m) => m.type === 'ready', 20000);
  const w = frame.contentWindow;
  const put = async (name, buf) => { w.postMessage({ tlo: 'put', name, buf }, '*', [buf]); await next((m) => m.type === 'put' && m.name === name); };
  const blank = async (width, height) => {
    const c = document.createElement('canvas');
    c.width = width; c.height = height;
    const g = c.getContext('2d'); g.fillStyle = '#fff'; g.fillRect(0, 0, width, height);
    return await (await new Promise((r) => c.toBlob(r, 'image/png'))).arrayBuffer();
  };
  const out = {};
  // Without an engine the run fails as fatal.
  await put('img', await blank(300, 300));
  w.postMessage({ tlo: 'run', id: 1, langs: 'eng', maxSide: 2000 }, '*');
  out.nocore = await next((m) => m.id === 1);
  await put('core', await (await fetch(assets.core)).arrayBuffer());
  await put('lang:eng', await (await fetch(assets['lang:eng'])).arrayBuffer());
  // Without the trained data asked for.
  await put('img', await blank(300, 300));
  w.postMessage({ tlo: 'run', id: 2, langs: 'rus+eng', maxSide: 2000 }, '*');
  out.nolang = await next((m) => m.id === 2);
  await put('img', await blank(6000, 4000));
  w.postMessage({ tlo: 'run', id: 3, langs: 'eng', maxSide: 2000 }, '*');
  w.postMessage({ tlo: 'run', id: 4, langs: 'eng', maxSide: 2000 }, '*');
  out.wide = await next((m) => m.id === 3);
  out.second = await next((m) => m.id === 4);
  await put('img', await blank(3000, 3000));
  w.postMessage({ tlo: 'run', id: 5, langs: 'eng', maxSide: 4000 }, '*');
  out.square = await next((m) => m.id === 5);
  await put('img', new TextEncoder().encode('not a picture').buffer);
  w.postMessage({ tlo: 'run', id: 6, langs: 'eng', maxSide: 2000 }, '*');
  out.bad = await next((m) => m.id === 6);
  // Nothing in the page reaches the network.
  frame.remove();
  return out;
})().then(done, (e) => done({ failed: String(e && e.message || e) }));
"""


def page_rules(args, home, driver):
    s = driver.session()
    try:
        wait_page(s)
        out = s.execute_async(PAGE_RULES, ocr_assets(), timeout=300)
        check("failed" not in out, f"page rules: {out}")
        check(out["nocore"]["code"] == "nocore" and out["nocore"]["fatal"] is True, f"no engine: {out['nocore']}")
        check(out["nolang"]["code"] == "nolang:rus", f"no trained data: {out['nolang']}")
        check((out["wide"]["W"], out["wide"]["H"]) == (2000, 1333), f"6000 x 4000 at 2000: {out['wide']}")
        check(out["second"] == {"type": "error", "id": 4, "code": "busy"}, f"second run: {out['second']}")
        check((out["square"]["W"], out["square"]["H"]) == (2049, 2049), f"3000 x 3000 at 4000: {out['square']}")
        check(out["bad"]["code"] == "image" and out["bad"]["fatal"] is False, f"not a picture: {out['bad']}")
    finally:
        s.close()


SCENARIOS = {
    "page_rules": (page_rules, {}),
    "english_scan": (english_scan, {}),
    "hebrew_scan": (hebrew_scan, {}),
}


def main():
    return journey.main(SCENARIOS, back_end=lambda name: False)


if __name__ == "__main__":
    sys.exit(main())
