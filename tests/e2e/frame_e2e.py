"""End-to-end scenarios of the interface frame in the real program under Xvfb,
driven through WebKitWebDriver. Usage: frame_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import CONTROL, ESCAPE, Driver, Home  # noqa: E402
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


def set_inner_size(s, width, height):
    """Sizes the window so that the page is exactly width x height px."""
    for _ in range(4):
        inner = s.execute("return [window.innerWidth, window.innerHeight]")
        if inner == [width, height]:
            return
        rect = s.window_rect()
        s.set_window_rect(rect["width"] + (width - inner[0]), rect["height"] + (height - inner[1]))
        time.sleep(0.3)
    got = s.execute("return [window.innerWidth, window.innerHeight]")
    check(got == [width, height], f"page size {got}")


def path_is(s, want):
    got = s.wait_for(f"return location.pathname === {want!r} ? location.pathname : null")
    check(got == want, f"went to {got}, not {want}")


def settle():
    # The screen history records what stays on screen for 300 ms.
    time.sleep(0.6)


def gone(s, name, timeout=5):
    end = time.time() + timeout
    while time.time() < end:
        if not s.has(name):
            return True
        time.sleep(0.1)
    return False


WATERMARK = "const w = [...document.querySelectorAll('[data-watermark]')].map((e) => e.firstElementChild.getBoundingClientRect().width).filter((x) => x > 0); return w.length ? Math.max(...w) : 0;"

TABS_EN = (("Lists", "/categories"), ("Folders", "/groups"), ("Drawers", "/cabinets"), ("Tasks", "/tasks"), ("Home", "/"))


def tabs_by_bar(s, tabs):
    for name, path in tabs:
        s.click(name)
        path_is(s, path)
        settle()


def shell_wide(args, home, driver):
    """1280 x 840: the tabs by the navigation bar, a pane from the side menu,
    back and forward, zoom by the keys."""
    s = driver.session()
    try:
        wait_frame(s)
        set_inner_size(s, 1280, 840)
        s.find("Tallora")
        check(s.has("Drag to resize", role="separator"), "the divider between menu and pane")
        check(s.find("Undo").attr("aria-disabled") == "true", "undo starts disabled")
        tabs_by_bar(s, TABS_EN)
        screenshot(args, "shell-wide-en")
        # A list from the side menu opens in the pane; its cross closes it.
        s.click("Instant", role="link")
        s.find("Close")
        check(s.has("Instant", role="heading"), "the list's title in the pane header")
        settle()
        screenshot(args, "shell-wide-pane-en")
        s.click("Close")
        check(gone(s, "Close"), "the pane closed")
        settle()
        # Back brings the pane back, forward closes it again.
        s.click("Back")
        s.find("Close")
        settle()
        s.click("Forward")
        check(gone(s, "Close"), "forward closed the pane again")
        settle()
        s.click("Back")
        s.find("Close")
        # Zoom in with the keys: the pane's content grows, the header does not.
        before = s.execute(WATERMARK)
        head = s.find("Instant", role="heading").rect()["height"]
        s.keys((CONTROL, "="), (CONTROL, "="))
        s.find("Reset zoom")
        after = s.execute(WATERMARK)
        check(after >= before * 1.45, f"zoomed content grew from {before} to {after}")
        check(s.find("Instant", role="heading").rect()["height"] == head, "the header keeps its size")
        screenshot(args, "shell-wide-zoom-en")
        s.keys((CONTROL, "0"))
        check(gone(s, "Reset zoom"), "zoom back to 1")
    finally:
        s.close()


def shell_narrow(args, home, driver):
    """650 x 840: one column, the navigation menu, the "more" drop-down."""
    s = driver.session()
    try:
        wait_frame(s)
        set_inner_size(s, 650, 840)
        s.find("Tallora")
        check(not s.has("Drag to resize"), "no divider below 700 px")
        for name, path in TABS_EN:
            s.click("Navigation")
            s.click(name, role="menuitem")
            path_is(s, path)
            settle()
        s.click("More")
        for name in ("Search", "Recent", "Shared", "Settings", "Zoom"):
            s.find(name)
        screenshot(args, "shell-narrow-more-en")
        s.click("Search")
        path_is(s, "/search")
        s.find("Search", role="heading")
        settle()
        s.click("Back")
        path_is(s, "/")
        screenshot(args, "shell-narrow-en")
    finally:
        s.close()


def shell_hebrew(args, home, driver):
    """Both widths in Hebrew, right to left."""
    s = driver.session()
    try:
        wait_frame(s)
        s.execute_async(HEBREW_DOCUMENT)
        s.execute("location.reload()")
        time.sleep(0.5)
        s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
        set_inner_size(s, 1280, 840)
        logo = s.find("Tallora").rect()
        check(logo["x"] > 1280 / 2, f"the logo at the right {logo}")
        s.click("רשימות")
        path_is(s, "/categories")
        s.click("מיידי", role="link")
        s.find("סגירה")
        time.sleep(0.5)
        screenshot(args, "shell-wide-he")
        set_inner_size(s, 650, 840)
        s.click("עוד")
        s.find("חיפוש")
        time.sleep(0.3)
        screenshot(args, "shell-narrow-he")
    finally:
        s.close()

# Journeys that go past the account gate need a back end of their own.
NEEDS_BACK_END = {"auth_by_width"}

SCENARIOS = {
    "auth_by_width": (auth_by_width, {}),
    # The page takes the system language when the settings name none.
    "frame_english": (frame_english, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "frame_hebrew": (frame_hebrew, {}),
    "shell_wide": (shell_wide, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "shell_narrow": (shell_narrow, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "shell_hebrew": (shell_hebrew, {}),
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
