"""End-to-end scenarios of the interface frame in the real program under Xvfb,
driven through WebKitWebDriver. Usage: frame_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Driver, Home  # noqa: E402
from checks import Failed, check, run_scenario, screenshot  # noqa: E402
import journey  # noqa: E402


def wait_frame(s):
    # The root layout is loaded on first use; it marks the page with its direction.
    s.wait_for("return document.readyState === 'complete' && !!document.documentElement.getAttribute('dir')"
               " && document.getElementById('root').childElementCount > 0")


def set_inner_width(s, width):
    """Sizes the window so that the page is exactly `width` px wide."""
    for _ in range(4):
        inner = s.execute("return window.innerWidth")
        if inner == width:
            return
        rect = s.window_rect()
        s.set_window_rect(rect["width"] + (width - inner), max(rect["height"], 700))
        time.sleep(0.3)
    check(s.execute("return window.innerWidth") == width, f"page width {s.execute('return window.innerWidth')}")


def open_path(s, path, frame=True):
    s.execute("location.href = arguments[0]", path)
    time.sleep(0.3)
    if frame:
        wait_frame(s)
    else:
        s.wait_for("return document.readyState === 'complete' && document.getElementById('root').childElementCount > 0")


def auth_by_width(args, home, driver):
    s = driver.session()
    try:
        wait_frame(s)
        # Screens are behind the account gate.
        journey.start_as_guest(s)
        for width, want in ((699, "/settings"), (700, "/")):
            set_inner_width(s, width)
            open_path(s, "/auth")
            got = s.wait_for(f"return location.pathname === {want!r} ? location.pathname : null")
            check(got == want, f"/auth at {width} px went to {got}")
    finally:
        s.close()


def recovery(s, title):
    # No route file answers this address: the recovery page stands alone.
    open_path(s, "/no-such-screen", frame=False)
    s.wait_for(f"return document.body.innerText.includes({title!r}) || null")
    return s.execute(r"""
      const el = [...document.querySelectorAll('[role=heading]')][0];
      const r = el.getBoundingClientRect();
      return { left: r.left, right: r.right, width: document.documentElement.clientWidth,
               dir: getComputedStyle(el).direction };""")


def frame_english(args, home, driver):
    s = driver.session()
    try:
        wait_frame(s)
        check(s.execute("return document.documentElement.dir") == "ltr", "left to right")
        time.sleep(0.5)
        screenshot(args, "frame-en")
        box = recovery(s, "Something went wrong")
        check(box["left"] < 100, f"title at the left {box}")
        time.sleep(0.5)
        screenshot(args, "frame-en-recovery")
    finally:
        s.close()


# A stored document that names Hebrew, read at the next start (no Hebrew
# system locale is installed on a test machine).
HEBREW_DOCUMENT = r"""
const done = arguments[arguments.length - 1];
const del = indexedDB.deleteDatabase('tallora');
localStorage.setItem('tallora.state.v1', JSON.stringify({ settings: { language: 'he' } }));
del.onsuccess = del.onerror = () => done('deleted');
del.onblocked = () => done('blocked');
"""


def frame_hebrew(args, home, driver):
    s = driver.session()
    try:
        wait_frame(s)
        # A page that starts signed out saves once at start; that save lands before the document is replaced.
        time.sleep(1)
        s.execute_async(HEBREW_DOCUMENT)
        s.execute("location.reload()")
        time.sleep(0.5)
        s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
        check(s.execute("return document.documentElement.dir") == "rtl", "right to left")
        check(s.execute("return document.documentElement.lang") == "he", "document language")
        time.sleep(0.5)
        screenshot(args, "frame-he")
        box = recovery(s, "משהו השתבש")
        check(box["dir"] == "rtl" and box["right"] > box["width"] - 100, f"title at the right {box}")
        time.sleep(0.5)
        screenshot(args, "frame-he-recovery")
    finally:
        s.close()


# Journeys that go past the account gate need a back end of their own.
NEEDS_BACK_END = {"auth_by_width"}

SCENARIOS = {
    "auth_by_width": (auth_by_width, {}),
    # The page takes the system language when the settings name none.
    "frame_english": (frame_english, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "frame_hebrew": (frame_hebrew, {}),
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(SCENARIOS))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    run, env = SCENARIOS[args.scenario]
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update(env)

    def body(started):
        back_end = journey.start_back_end(home, args.tallora) if args.scenario in NEEDS_BACK_END else None
        try:
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            run(args, home, started[-1])
        finally:
            if back_end:
                back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
