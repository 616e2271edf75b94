"""Host figures (printed, never judged), each beside its baseline in the same run:
- start to the web view's first frame drawn, for the program (its launch mark, drawn
  before the script runs) and for a bare WebKitGTK window started the same way
  (WebDriver session request to first paint);
- start to the home screen's drawn frame (header, navigation, menu and pane), beside the
  same bare window;
- the round trip of a 10 MB raw request body through the command channel, beside `cp`
  of a 10 MB file and beside the web view's own floor: the same body posted from the bare
  window's page to a custom-scheme handler that only reads it (with where that time goes,
  from time stamps in the page and the handler, the same body split over 2, 4 and 8
  requests at once, as a script message, and through a web process extension).
Every figure has a time limit; one that never comes is printed as missing, with why.
Usage: bench_host.py --tallora <path> --baseline <bare window> [--baseline-extensions DIR] [--runs N]"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import journey  # noqa: E402
from webdriver import Driver, Home, WebDriverError  # noqa: E402

LIMIT_S = 30

# WebKitGTK records only the first contentful paint; a first paint is used where one exists.
PAINT = r"""
const paints = performance.getEntriesByType('paint');
const e = paints.find((p) => p.name === arguments[0]) || (arguments[1] && paints.find((p) => p.name === arguments[1]));
return e ? performance.timeOrigin + e.startTime : null;
"""

# Set by the page once the home frame (header, navigation, menu and pane) is drawn.
HOME_FRAME = r"""
const m = performance.getEntriesByName('tallora-home-frame')[0];
return m ? performance.timeOrigin + m.startTime : null;
"""

# Where the program's start-up time goes: the page's own marks, from the start.
STEPS = (("tallora-modules-evaluated", "script parsed and its modules run"),
         ("tallora-account-known", "account known"),
         ("tallora-store-ready", "stored document loaded"))
MARK = r"""
const m = performance.getEntriesByName(arguments[0])[0];
return m ? performance.timeOrigin + m.startTime : null;
"""
ORIGIN = "return performance.timeOrigin;"

ROUND_TRIPS = r"""
const done = arguments[arguments.length - 1];
const runs = arguments[0];
const h = window.__TALLORA__;
(async () => {
  const big = new Uint8Array(10 * 1024 * 1024);
  for (let i = 0; i < big.length; i += 4096) big[i] = i & 255;
  const raw = [];
  const answers = new Set();
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    // No folder is chosen in this profile; the host still reads the whole body first.
    answers.add(JSON.stringify(await h.invokeRaw('cloud_write', big, { 'x-path': 'bench.bin' }).catch((e) => e)));
    raw.push(performance.now() - t);
  }
  const t = performance.now();
  for (let i = 0; i < 200; i++) await h.invoke('take_links');
  done({ raw, answers: Array.from(answers), small: (performance.now() - t) / 200 });
})();
"""


# The same body from the bare window's page (started with --channel) to its bare handler,
# which answers when the request reached it and when the body was read.
BARE_ROUND_TRIPS = r"""
const done = arguments[arguments.length - 1];
const runs = arguments[0];
(async () => {
  const big = new Uint8Array(10 * 1024 * 1024);
  for (let i = 0; i < big.length; i += 4096) big[i] = i & 255;
  const now = () => performance.timeOrigin + performance.now();
  const post = (body) => fetch('ipc://localhost/echo', { method: 'POST', body,
    headers: { 'content-type': 'application/octet-stream', 'x-body-length': String(body.byteLength) } })
    .then((r) => r.json());
  const raw = [], toHandler = [], read = [], toPage = [];
  for (let i = 0; i < runs; i++) {
    const t = now();
    const h = await post(big);
    const end = now();
    raw.push(end - t);
    toHandler.push(h.entry - t);
    read.push(h.read - h.entry);
    toPage.push(end - h.read);
  }
  // The same body over N requests at once, put back together by the page's wait for all.
  const split = {};
  for (const n of [2, 4, 8]) {
    const step = Math.ceil(big.length / n);
    split[n] = [];
    for (let i = 0; i < runs; i++) {
      const t = now();
      await Promise.all(Array.from({ length: n }, (_, k) => post(big.subarray(k * step, (k + 1) * step))));
      split[n].push(now() - t);
    }
  }
  // A script message with a reply carries text only (typed arrays arrive empty): bytes as a
  // one-byte-per-letter string, the encoding's time included.
  const message = [];
  const mh = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.bench;
  for (let i = 0; mh && i < 3; i++) {
    const t = now();
    const pieces = [];
    for (let o = 0; o < big.length; o += 8192) pieces.push(String.fromCharCode.apply(null, big.subarray(o, o + 8192)));
    await mh.postMessage(pieces.join(''));
    message.push(now() - t);
  }
  // Through the web process extension, when loaded: the bytes as a memory file in a user message.
  const extension = [];
  for (let i = 0; typeof window.__bareSend === 'function' && i < runs; i++) {
    const t = now();
    await new Promise((resolve) => { window.__bareDone = resolve; window.__bareSend(big); });
    extension.push(now() - t);
  }
  done({ raw, toHandler, read, toPage, split, message, extension });
})();
"""


def wait_value(s, script, *args, timeout=LIMIT_S):
    end = time.time() + timeout
    while time.time() < end:
        try:
            v = s.execute(script, *args)
        except WebDriverError:
            v = None
        if v:
            return v
        time.sleep(0.02)
    return None


class Figures:
    def __init__(self):
        self.values = {}
        self.missing = {}

    def add(self, name, value, why):
        if value is None:
            self.missing.setdefault(name, why)
        else:
            self.values.setdefault(name, []).append(value)

    def median(self, name):
        v = self.values.get(name)
        return statistics.median(v) if v else None

    def line(self, name, unit="ms"):
        v = self.values.get(name)
        if not v:
            return f"{name}: missing ({self.missing.get(name, 'not measured')})"
        return (f"{name}: min {min(v):.1f} {unit}, median {statistics.median(v):.1f} {unit}, "
                f"max {max(v):.1f} {unit} ({len(v)} runs)")


def ratio(a, b):
    return f"{a / b:.2f}" if a is not None and b else "n/a"


def start_once(driver, figs, prefix, home_screen):
    t0 = time.time() * 1000
    s = driver.session()
    try:
        painted = wait_value(s, PAINT, "first-paint", "first-contentful-paint")
        figs.add(f"{prefix} start to first frame drawn", painted and painted - t0,
                 f"no first paint within {LIMIT_S} s")
        if not home_screen:
            origin = wait_value(s, ORIGIN)
            figs.add(f"  {prefix} page navigation starts", origin and origin - t0, "no time origin")
            return s
        framed = wait_value(s, HOME_FRAME)
        figs.add("program start to drawn home frame", framed and framed - t0,
                 f"the page set no home-frame mark within {LIMIT_S} s")
        origin = wait_value(s, ORIGIN)
        figs.add("  page navigation starts", origin and origin - t0, "no time origin")
        for mark, what in STEPS:
            at = wait_value(s, MARK, mark, timeout=2)
            figs.add(f"  {what}", at and at - t0, f"the page set no {mark} mark")
        return s
    except BaseException:
        s.close()
        raise


def cp_times(runs):
    out = []
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "a.bin")
        with open(src, "wb") as f:
            f.write(os.urandom(10 * 1024 * 1024))
        for i in range(runs):
            t = time.perf_counter()
            subprocess.run(["cp", src, os.path.join(d, f"b{i}.bin")], check=True)
            out.append((time.perf_counter() - t) * 1000)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--baseline", required=True, help="the bare WebKitGTK window")
    ap.add_argument("--baseline-extensions", help="the folder of the bare window's web process extension")
    ap.add_argument("--runs", type=int, default=9)
    args = ap.parse_args()
    figs = Figures()
    home = Home()
    back_end = journey.start_back_end(home, args.tallora)
    driver = Driver(args.tallora, home, home.path("driver.log"))
    bare_home = Home()
    bare = Driver(args.baseline, bare_home, bare_home.path("driver.log"))
    trips = None
    floor = None
    try:
        # A first start signs in as a guest, so every later start opens on the home screen.
        s = driver.session()
        try:
            journey.start_as_guest(s)
        finally:
            s.close()
        for i in range(args.runs):
            start_once(bare, figs, "bare window", False).close()
            s = start_once(driver, figs, "program", True)
            try:
                if i == args.runs - 1:
                    trips = s.execute_async(ROUND_TRIPS, 8, timeout=120)
            finally:
                s.close()
        s = bare.session(["--channel"] + (["--extensions", args.baseline_extensions] if args.baseline_extensions else []))
        try:
            if wait_value(s, "return document.readyState === 'complete'"):
                floor = s.execute_async(BARE_ROUND_TRIPS, 8, timeout=120)
        finally:
            s.close()
    finally:
        bare.stop()
        driver.stop()
        back_end.stop()
        bare_home.remove()
        home.remove()

    cp = cp_times(8)
    for name in ("program start to first frame drawn", "bare window start to first frame drawn",
                 "program start to drawn home frame"):
        print(figs.line(name))
    print("program start-up, step by step (from the start):")
    print(figs.line("  bare window page navigation starts"))
    for name in ["  page navigation starts"] + [f"  {what}" for _, what in STEPS]:
        print(figs.line(name))
    print("  ratio program / bare window, first frame drawn (median): "
          + ratio(figs.median("program start to first frame drawn"), figs.median("bare window start to first frame drawn")))
    print("  ratio drawn home frame / bare window first frame (median): "
          + ratio(figs.median("program start to drawn home frame"),
                  figs.median("bare window start to first frame drawn")))
    med = statistics.median
    if trips:
        raw = trips["raw"]
        print(f"10 MB raw-body round trip: min {min(raw):.1f} ms, median {med(raw):.1f} ms, "
              f"max {max(raw):.1f} ms ({len(raw)} calls)")
        # The command's own answer: a failure of the channel would show here instead.
        print(f"  the command answered: {', '.join(trips['answers'])}")
    else:
        print("10 MB raw-body round trip: missing (the program did not start)")
    if floor:
        raw = floor["raw"]
        print(f"bare web view, the same body to a bare custom-scheme handler: min {min(raw):.1f} ms, "
              f"median {med(raw):.1f} ms, max {max(raw):.1f} ms ({len(raw)} calls)")
        print(f"  page to handler {med(floor['toHandler']):.1f} ms, handler reads the body "
              f"{med(floor['read']):.1f} ms, reply to page {med(floor['toPage']):.1f} ms (medians)")
        for n, v in sorted(floor["split"].items(), key=lambda kv: int(kv[0])):
            print(f"  the same 10 MB as {n} requests at once: min {min(v):.1f} ms, median {med(v):.1f} ms")
        if floor["message"]:
            print(f"  the same 10 MB as a script message (text): median {med(floor['message']):.1f} ms")
        if floor["extension"]:
            v = floor["extension"]
            print(f"  the same 10 MB through a web process extension (memory file in a user message): "
                  f"min {min(v):.1f} ms, median {med(v):.1f} ms")
        else:
            print("  through a web process extension: missing (not loaded)")
        # The bare web view's fastest way to get the body to its handler.
        best_name, best = "one request", med(raw)
        for n, v in floor["split"].items():
            if med(v) < best:
                best_name, best = f"{n} requests at once", med(v)
        if floor["extension"] and med(floor["extension"]) < best:
            best_name, best = "a web process extension", med(floor["extension"])
        print(f"  best transport: {best_name}, median {best:.1f} ms")
    else:
        print("bare web view round trip: missing (the bare window's page did not load)")
    print(f"cp of a 10 MB file: min {min(cp):.1f} ms, median {med(cp):.1f} ms ({len(cp)} runs)")
    if trips:
        print(f"  ratio round trip / cp (median): {ratio(med(trips['raw']), med(cp))}")
        if floor:
            print(f"  ratio round trip / bare web view (median): {ratio(med(trips['raw']), med(floor['raw']))}")
            print(f"  ratio round trip / bare web view's best transport (median): {ratio(med(trips['raw']), best)}")
    if floor:
        print(f"  ratio bare web view / cp (median): {ratio(med(floor['raw']), med(cp))}")
        print(f"  ratio bare web view's best transport / cp (median): {ratio(best, med(cp))}")
    if trips:
        print(f"small JSON command round trip (take_links, mean of 200): {trips['small']:.2f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
