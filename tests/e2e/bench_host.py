"""Host figures (printed, never judged): process start to first paint, first
paint to the drawn home frame, and the round trip of a 10 MB raw request body through the command channel.
Usage: bench_host.py --tallora <path> [--runs N]"""
import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Driver, Home  # noqa: E402

FIRST_PAINT = r"""
const e = performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint')
       || performance.getEntriesByType('paint').find((p) => p.name === 'first-paint');
return e ? performance.timeOrigin + e.startTime : null;
"""

# Set by the page once the home frame (header, navigation, menu and pane) is drawn.
HOME_FRAME = r"""
const m = performance.getEntriesByName('tallora-home-frame')[0];
return m ? performance.timeOrigin + m.startTime : null;
"""

ROUND_TRIPS = r"""
const done = arguments[arguments.length - 1];
const runs = arguments[0];
const h = window.__TALLORA__;
(async () => {
  const big = new Uint8Array(10 * 1024 * 1024);
  for (let i = 0; i < big.length; i += 4096) big[i] = i & 255;
  const raw = [];
  for (let i = 0; i < runs; i++) {
    const t = performance.now();
    // No body is registered in this build; the host still reads the whole body first.
    await h.invokeRaw('cloud_write', big, { 'x-path': 'bench.bin' }).catch(() => null);
    raw.push(performance.now() - t);
  }
  const t = performance.now();
  for (let i = 0; i < 200; i++) await h.invoke('take_links');
  done({ raw, small: (performance.now() - t) / 200 });
})();
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    home = Home()
    driver = Driver(args.tallora, home, home.path("driver.log"))
    paints = []
    frames = []
    try:
        for _ in range(args.runs):
            t0 = time.time() * 1000
            s = driver.session()
            try:
                painted = s.wait_for(FIRST_PAINT, timeout=30)
                paints.append(painted - t0)
                framed = s.wait_for(HOME_FRAME, timeout=30)
                frames.append((framed - t0, framed - painted))
                last = s
                if len(paints) == args.runs:
                    r = last.execute_async(ROUND_TRIPS, 8, timeout=120)
            finally:
                s.close()
    finally:
        driver.stop()
        home.remove()
    print(f"start to first paint (session request to first contentful paint), {len(paints)} warm starts:")
    print(f"  min {min(paints):.0f} ms, median {statistics.median(paints):.0f} ms, max {max(paints):.0f} ms")
    start_frame = [f[0] for f in frames]
    paint_frame = [f[1] for f in frames]
    print(f"start to drawn home frame, {len(frames)} warm starts:")
    print(f"  min {min(start_frame):.0f} ms, median {statistics.median(start_frame):.0f} ms, max {max(start_frame):.0f} ms")
    print("first paint to drawn home frame:")
    print(f"  min {min(paint_frame):.0f} ms, median {statistics.median(paint_frame):.0f} ms, max {max(paint_frame):.0f} ms")
    raw = r["raw"]
    print(f"10 MB raw-body round trip, {len(raw)} calls:")
    print(f"  min {min(raw):.1f} ms, median {statistics.median(raw):.1f} ms, max {max(raw):.1f} ms")
    print(f"small JSON command round trip (take_links, mean of 200): {r['small']:.2f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
