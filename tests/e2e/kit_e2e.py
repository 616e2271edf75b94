"""End-to-end scenarios of the interface kit's icons and item glyphs in the real program
under Xvfb, driven through WebKitWebDriver. Usage: kit_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ELEMENT  # noqa: E402
from checks import check, screenshot  # noqa: E402
import journey  # noqa: E402
from frame_e2e import HEBREW_GATE, start_as_guest_in  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
NAMES_FILE = os.path.join(HERE, "..", "..", "web", "lib", "kit", "icons", "iconNames.ts")


def icon_names():
    """The listed icon names that could not pass for a word of a text."""
    with open(NAMES_FILE) as f:
        names = set(re.findall(r"'([a-z0-9-]+)'", f.read()))
    return sorted(n for n in names if "-" in n) + ["cabinet-glyph", "tl-accounting", "scan-bold", "file-question"]


def wait_frame(s):
    s.wait_for("return document.readyState === 'complete' && !!document.documentElement.getAttribute('dir')"
               " && document.getElementById('root').childElementCount > 0")


# How a control draws its glyph: the number of SVG shapes in it, and the texts it shows.
GLYPH_OF = r"""
const el = arguments[0];
const shapes = el.querySelectorAll('svg path, svg circle, svg rect, svg ellipse').length;
return { shapes, text: (el.innerText || '').trim() };
"""


def check_no_names(s, where):
    text = s.text()
    shown = [n for n in icon_names() if re.search(r"(?<![\w-])" + re.escape(n) + r"(?![\w-])", text)]
    check(not shown, f"{where}: icon names shown as text: {shown}")
    empty = s.execute("return [...document.querySelectorAll('svg[data-icon]')]"
                      ".filter((e) => e.childElementCount === 0).map((e) => e.getAttribute('data-icon'))")
    check(not empty, f"{where}: icons drawn empty: {empty}")


def tab_glyphs(args, s, labels, shot):
    wait_frame(s)
    for label in labels:
        el = s.find(label, timeout=20)
        g = s.execute(GLYPH_OF, {ELEMENT: el.id})
        check(g["shapes"] > 0, f"{label!r} draws no glyph: {g}")
    check_no_names(s, "home")
    # Moving to another tab draws its screen with glyphs too.
    s.click(labels[1])
    time.sleep(0.6)
    check_no_names(s, labels[1])
    screenshot(args, shot)


TABS_EN = ["Home", "Drawers", "Folders", "Lists", "Tasks"]
TABS_HE = ["בית", "מגירות", "תיקיות", "רשימות", "משימות"]

HEBREW_DOCUMENT = r"""
const done = arguments[arguments.length - 1];
const del = indexedDB.deleteDatabase('tallora');
localStorage.setItem('tallora.state.v1', JSON.stringify({ settings: { language: 'he' } }));
del.onsuccess = del.onerror = () => done('deleted');
del.onblocked = () => done('blocked');
"""


def glyphs_english(args, home, driver):
    s = driver.session()
    try:
        wait_frame(s)
        journey.start_as_guest(s)
        tab_glyphs(args, s, TABS_EN, "kit-glyphs-en")
    finally:
        s.close()


def glyphs_hebrew(args, home, driver):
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
        tab_glyphs(args, s, TABS_HE, "kit-glyphs-he")
    finally:
        s.close()


SCENARIOS = {
    "glyphs_english": (glyphs_english, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "glyphs_hebrew": (glyphs_hebrew, {}),
}


def main():
    # Screens stand behind the account gate: a back end of the journey's own lets a guest in.
    return journey.main(SCENARIOS)


if __name__ == "__main__":
    sys.exit(main())
