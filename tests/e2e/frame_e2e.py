"""End-to-end scenarios of the interface frame in the real program under Xvfb,
driven through WebKitWebDriver. Usage: frame_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import CONTROL, ENTER, ESCAPE, SHIFT, WebDriverError  # noqa: E402
from checks import check, screenshot  # noqa: E402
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


PANE_OPEN = "const r = document.querySelector('[role=region]'); return !!r && !r.querySelector('[data-pane-empty]');"


def pane_open(s, want=True, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        if bool(s.execute(PANE_OPEN)) == want:
            return True
        time.sleep(0.1)
    return False


WRITE_BOX = "Write anything down…"


def shell_wide(args, home, driver):
    """1280 x 840: the tabs by the navigation bar, a list from the side menu in
    the pane, a change undone and redone from the header, the pane closed,
    back and forward, zoom by the keys, folding of the header buttons."""
    s = driver.session()
    try:
        wait_frame(s)
        journey.start_as_guest(s)
        set_inner_size(s, 1280, 840)
        s.find("Tallora")
        check(s.has("Drag to resize", role="separator"), "the divider between menu and pane")
        check(s.find("Undo").attr("aria-disabled") == "true", "undo starts disabled")
        tabs_by_bar(s, TABS_EN)
        screenshot(args, "shell-wide-en")
        # A list from the side menu opens in the pane.
        s.click("Instant")
        journey.close_inbox_intro(s)
        check(pane_open(s), "the list in the pane")
        s.find(WRITE_BOX)
        settle()
        screenshot(args, "shell-wide-pane-en")
        # A change, undone and redone from the header.
        s.type(WRITE_BOX, "Call the plumber")
        s.keys((SHIFT, ENTER))
        s.find("Call the plumber")
        s.click("Undo")
        check(gone(s, "Call the plumber"), "undo took the new task back")
        s.click("Redo")
        s.find("Call the plumber")
        settle()
        # A press on empty space of the side menu closes the pane (the guest notice put away first, leaving space).
        if s.has("Close the guest notice"):
            s.click("Close the guest notice")
        journey.press_side_space(s, "Home")
        check(pane_open(s, False), "the pane closed")
        settle()
        # Back brings the pane back, forward closes it again.
        s.click("Back")
        journey.close_inbox_intro(s)
        check(pane_open(s), "back reopened the pane")
        settle()
        s.click("Forward")
        check(pane_open(s, False), "forward closed the pane again")
        settle()
        # A page of its own in the pane, with its cross; zoom in with the keys:
        # the content grows, the header does not.
        s.click("Search")
        s.find("Close")
        before = s.execute(WATERMARK)
        head = s.find("Search", role="heading").rect()["height"]
        s.keys((CONTROL, "="), (CONTROL, "="))
        s.find("Reset zoom")
        after = s.execute(WATERMARK)
        check(after >= before * 1.45, f"zoomed content grew from {before} to {after}")
        check(s.find("Search", role="heading").rect()["height"] == head, "the header keeps its size")
        screenshot(args, "shell-wide-zoom-en")
        s.keys((CONTROL, "0"))
        check(gone(s, "Reset zoom"), "zoom back to 1")
        s.click("Close")
        check(gone(s, "Close"), "the cross closed the pane")
        # Buttons that do not fit fold into the "more" drop-down, archive and recent first.
        set_inner_size(s, 1000, 840)
        check(s.has("Open the archive") and s.has("Recent"), "every button fits at 1000 px")
        set_inner_size(s, 900, 840)
        check(gone(s, "Open the archive") and not s.has("Recent") and s.has("Search"), "archive and recent folded at 900 px")
        s.click("More")
        s.find("Open the archive")
        s.find("Recent")
        screenshot(args, "shell-wide-folded-en")
    finally:
        s.close()


def shell_narrow(args, home, driver):
    """650 x 840: one column, the navigation menu, the "more" drop-down."""
    s = driver.session()
    try:
        wait_frame(s)
        journey.start_as_guest(s)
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
        # The zoom row of the drop-down: in, then back by the reset button.
        before = s.execute(WATERMARK)
        s.click("More")
        s.click("Zoom")
        s.click("Zoom in")
        check(s.execute(WATERMARK) >= before * 1.2, "the page grew")
        s.click("Close")
        s.click("Reset zoom")
        check(gone(s, "Reset zoom"), "zoom back to 1")
        check(s.execute(WATERMARK) == before, "the page back at its size")
        s.click("Back")
        path_is(s, "/")
        screenshot(args, "shell-narrow-en")
    finally:
        s.close()


HEBREW_GATE = {"start": "התחלה כאורח", "welcome": "ברוכים הבאים", "name": "איך לקרוא לך?", "close": "סגירה"}

# True while some element still carries the name (asks for no element back, so
# a redraw in between cannot leave a stale reference).
STILL_NAMED = "return [...document.querySelectorAll('[aria-label]')].some((e) => e.getAttribute('aria-label') === arguments[0] && e.getClientRects().length > 0);"


def until_gone(s, name, timeout=20):
    end = time.time() + timeout
    while s.execute(STILL_NAMED, name):
        check(time.time() < end, f"{name!r} is still on screen")
        time.sleep(0.1)


def start_as_guest_in(s, texts):
    """Past the gate by its own buttons, in the page's language."""
    s.find(texts["start"], timeout=30)
    if s.has(texts["welcome"], role="dialog"):
        s.keys(ESCAPE)
        until_gone(s, texts["welcome"])
    s.click(texts["start"])
    until_gone(s, texts["start"])
    try:
        journey.in_dialog(s, texts["name"], texts["close"], timeout=5).click()
    except WebDriverError:
        return
    until_gone(s, texts["name"])
    journey.decline_first_offers(s)


def shell_hebrew(args, home, driver):
    """Both widths in Hebrew, right to left."""
    s = driver.session()
    try:
        wait_frame(s)
        # The page saves once at start; the Hebrew document must replace that save, not precede it.
        time.sleep(1)
        s.execute_async(HEBREW_DOCUMENT)
        s.execute("location.reload()")
        time.sleep(0.5)
        s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
        start_as_guest_in(s, HEBREW_GATE)
        set_inner_size(s, 1280, 840)
        logo = s.find("Tallora").rect()
        check(logo["x"] > 1280 / 2, f"the logo at the right {logo}")
        s.click("רשימות")
        path_is(s, "/categories")
        settle()
        s.click("מיידי")
        if not pane_open(s, timeout=5):
            # The press landed while the tab was still drawing; a user presses again.
            s.click("מיידי")
        journey.close_inbox_intro(s)
        check(pane_open(s), "the list in the pane")
        time.sleep(0.5)
        screenshot(args, "shell-wide-he")
        set_inner_size(s, 650, 840)
        # One column: the inbox fills the screen and introduces itself again.
        journey.close_inbox_intro(s, timeout=2)
        s.click("עוד")
        s.find("חיפוש")
        time.sleep(0.3)
        screenshot(args, "shell-narrow-he")
    finally:
        s.close()

def top_windows():
    """How many top-level windows are on screen (a menu is one of its own)."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""],
                         capture_output=True, text=True, timeout=10).stdout
    return len(out.split())


def right_click(window, x, y):
    """A real right-click of the X server at (x, y) of the window."""
    subprocess.run(["xdotool", "mousemove", "--window", window, str(int(x)), str(int(y)), "click", "3"], check=True, timeout=10)
    time.sleep(0.8)


def windows_become(want, timeout=3):
    end = time.time() + timeout
    while time.time() < end:
        if want(top_windows()):
            return True
        time.sleep(0.1)
    return False


def web_view_menu(args, home, driver):
    """The web view's own right-click menu: the editing actions inside a text
    field, nothing elsewhere on the page."""
    s = driver.session()
    try:
        wait_frame(s)
        journey.start_as_guest(s)
        set_inner_size(s, 1280, 840)
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Tallora"],
                                capture_output=True, text=True, timeout=10).stdout.split()[0]
        base = top_windows()
        s.click("Instant")
        journey.close_inbox_intro(s)
        box = s.find(WRITE_BOX)
        s.type(WRITE_BOX, "abc")
        r = box.rect()
        right_click(window, r["x"] + 20, r["y"] + 10)
        check(windows_become(lambda n: n > base), "the editing menu inside the text field")
        screenshot(args, "web-view-menu-edit")
        subprocess.run(["xdotool", "key", "Escape"], timeout=10)
        check(windows_become(lambda n: n == base), "the editing menu closed")
        # Below the list, on nothing but the page.
        pane = s.execute("const r = document.querySelector('[role=region]').getBoundingClientRect();"
                         " return [r.left + r.width / 2, r.bottom - 60];")
        right_click(window, *pane)
        time.sleep(1)
        check(top_windows() == base, "no menu over the page")
        screenshot(args, "web-view-menu-none")
    finally:
        s.close()


# Journeys that go past the account gate need a back end of their own.
NEEDS_BACK_END = {"auth_by_width", "shell_wide", "shell_narrow", "shell_hebrew", "web_view_menu"}

SCENARIOS = {
    "auth_by_width": (auth_by_width, {}),
    # The page takes the system language when the settings name none.
    "frame_english": (frame_english, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "frame_hebrew": (frame_hebrew, {}),
    "shell_wide": (shell_wide, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "shell_narrow": (shell_narrow, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "shell_hebrew": (shell_hebrew, {}),
    "web_view_menu": (web_view_menu, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
}


def main():
    return journey.main(SCENARIOS, back_end=lambda name: name in NEEDS_BACK_END)


if __name__ == "__main__":
    sys.exit(main())
