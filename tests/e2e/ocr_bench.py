"""OCR figures (printed, never judged): one A4 page scanned at 300 dpi, read by the OCR page in the
real program's web view (engine already loaded; the first, cold run is printed too) beside Debian's
`tesseract` command on the same image with the same trained data and engine mode.
Usage: ocr_bench.py --tallora <path> [--image <png>] [--langs eng] [--runs N]"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Driver, Home  # noqa: E402
import ocr_e2e  # noqa: E402


def native(image, langs, runs):
    times = []
    for _ in range(runs):
        t0 = time.perf_counter()
        subprocess.run(["tesseract", image, "-", "-l", langs, "--oem", "1"], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - t0)
    return times


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--image", default="gb-invoice.png", help="a file under tests/fixtures/documents")
    ap.add_argument("--langs", default="eng")
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    image = os.path.join(ocr_e2e.DOCS, args.image)
    home = Home()
    driver = Driver(args.tallora, home, home.path("driver.log"))
    try:
        s = driver.session()
        try:
            ocr_e2e.wait_page(s)
            first = ocr_e2e.run_ocr(s, args.image, args.langs, max_side=4000)["runs"][0]
            cold = first["ms"] / 1000
            size = (first["res"]["W"], first["res"]["H"])
            page = []
            for _ in range(args.runs):
                runs = ocr_e2e.run_ocr(s, args.image, args.langs, max_side=4000, twice=True)["runs"]
                page.append(runs[1]["ms"] / 1000)
        finally:
            s.close()
    finally:
        driver.stop()
        home.remove()
    cmd = native(image, args.langs, args.runs)
    # The page reads at most 4.2 million pixels; the command also reads the same picture at that size.
    scaled = os.path.join(tempfile.gettempdir(), f"ocr-bench-{os.getpid()}.png")
    subprocess.run(["convert", image, "-resize", f"{size[0]}x{size[1]}!", scaled], check=True)
    try:
        cmd_scaled = native(scaled, args.langs, args.runs)
    finally:
        os.remove(scaled)
    p, c, cs = statistics.median(page), statistics.median(cmd), statistics.median(cmd_scaled)
    print(f"image {args.image} ({args.langs}), median of {args.runs} runs")
    print(f"  OCR page in the web view: {p:.2f} s (first run with engine start {cold:.2f} s)")
    print(f"  the page read it at {size[0]} x {size[1]} pixels")
    print(f"  tesseract command, 300 dpi original: {c:.2f} s   ratio web view / command: {p / c:.2f}")
    print(f"  tesseract command, same size as the page: {cs:.2f} s   ratio: {p / cs:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
