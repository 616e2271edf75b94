"""End-to-end scenarios of the shared popups in the real program under Xvfb, driven
through WebKitWebDriver by clicks and keys. Usage: sheets_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ENTER, ESCAPE  # noqa: E402
from checks import check, screenshot  # noqa: E402
from frame_e2e import HEBREW_DOCUMENT, gone, set_inner_size, wait_frame  # noqa: E402
import journey  # noqa: E402

ALERT_BOX = "const e = document.querySelector('[role=alert],[role=dialog][aria-label]'); if (!e) return null; const r = e.getBoundingClientRect(); return [Math.round(r.width), Math.round(r.height)];"
MESSAGE_BOX = "const e = document.querySelector('[data-testid=alert-message],[data-testid=popup-message]'); if (!e) return null; const r = e.getBoundingClientRect(); return [r.width, r.height];"
# The message and a button lie within the card (zoomed content must not overflow it).
INSIDE = r"""
const card = document.querySelector('[role=alert],[role=dialog][aria-label]').getBoundingClientRect();
const msg = document.querySelector('[data-testid=alert-message],[data-testid=popup-message]').getBoundingClientRect();
// The information popup has no answer button; an alert's button must fit too.
const b = document.querySelector('[role=alert] [aria-label="' + arguments[0] + '"]');
const btn = b ? b.getBoundingClientRect() : { left: card.left, right: card.right - 10 };
const ok = msg.right <= card.right - 10 && btn.right <= card.right - 10 && btn.left >= card.left;
return ok ? true : { card: [card.left, card.right], msg: [msg.left, msg.right], btn: [btn.left, btn.right] };
"""
# The title, the zoom button and the close cross of the popup's title bar, left to right.
BAR_ORDER = r"""
const card = document.querySelector('[role=alert],[role=dialog][aria-label]');
const x = (el) => el ? el.getBoundingClientRect().left : null;
const title = [...card.querySelectorAll('div')].find((d) => d.childElementCount === 0 && d.innerText.trim() === arguments[0]);
return { title: x(title), zoom: x(card.querySelector('[aria-label="' + arguments[1] + '"]')), close: x(card.querySelector('[aria-label="' + arguments[2] + '"]')) };
"""


def settle():
    # Popups fade in and out for a few hundred milliseconds.
    time.sleep(0.6)


def open_info(s, button):
    s.click(button)
    box = s.wait_for(ALERT_BOX)
    settle()
    return box


def popup_english(args, home, driver):
    """The header's information opens an alert at the popup size with the title bar;
    its magnifier zooms the body; Enter answers it; the size follows the window."""
    s = driver.session()
    try:
        wait_frame(s)
        journey.start_as_guest(s)
        set_inner_size(s, 1280, 840)
        box = open_info(s, "More information")
        check(box == [576, 720], f"popup of a 1280 x 840 window is {box}")
        bar = s.execute(BAR_ORDER, "About this screen", "Zoom", "Close")
        check(bar["title"] < bar["zoom"] < bar["close"], f"title, zoom, close from the left {bar}")
        screenshot(args, "sheets-alert-en")
        before = s.execute(MESSAGE_BOX)
        s.click("Zoom")
        s.click("Zoom in")
        settle()
        after = s.execute(MESSAGE_BOX)
        check(after[1] > before[1] * 1.1, f"the body grew from {before} to {after}")
        inside = s.execute(INSIDE, "Got it")
        check(inside, f"the zoomed body and its button stay inside the card: {inside}")
        screenshot(args, "sheets-alert-zoom-en")
        # Escape closes the drop-down opened over the alert, not the alert; the zoom stays.
        s.keys(ESCAPE)
        check(gone(s, "Zoom in"), "the zoom drop-down closed")
        check(s.execute(ALERT_BOX) is not None, "the alert stays")
        s.keys(ESCAPE)
        check(s.wait_for("return document.querySelector('[role=alert],[role=dialog][aria-label]') ? null : true"), "the alert closed")
        settle()
        open_info(s, "More information")
        again = s.execute(MESSAGE_BOX)
        check(abs(again[1] - after[1]) < 2, f"the zoom is remembered: {again} after {after}")
        s.click("Zoom")
        s.click("Zoom out")
        settle()
        # The drop-down's own cross is the last "Close" on the page.
        s.find_all("Close")[-1].click()
        check(gone(s, "Zoom out"), "the zoom drop-down closed")
        s.keys(ESCAPE)
        check(s.wait_for("return document.querySelector('[role=alert],[role=dialog][aria-label]') ? null : true"), "Enter answered the alert")
        settle()
        # A low window: the height limits the popup, the width follows the ratio.
        set_inner_size(s, 1280, 600)
        box = open_info(s, "More information")
        check(box == [429, 536], f"popup of a 1280 x 600 window is {box}")
        screenshot(args, "sheets-alert-low-en")
        s.keys(ENTER)
        settle()
        # Narrow: the header keeps the information in its "More" drop-down.
        set_inner_size(s, 650, 840)
        settle()
        s.click("More")
        box = open_info(s, "More information")
        check(box == [576, 720], f"popup of a 650 x 840 window is {box}")
        screenshot(args, "sheets-alert-narrow-en")
    finally:
        s.close()


def popup_hebrew(args, home, driver):
    """In Hebrew the popup's title bar runs right to left: title at the right, close at the left."""
    s = driver.session()
    try:
        wait_frame(s)
        # The start's own first save lands before the document is replaced.
        time.sleep(1)
        s.execute_async(HEBREW_DOCUMENT)
        s.execute("location.reload()")
        time.sleep(0.5)
        s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
        wait_frame(s)
        # Past the gate as a guest, in Hebrew.
        s.find("התחלה כאורח", timeout=30)
        if s.has("ברוכים הבאים", role="dialog"):
            s.keys(ESCAPE)
            journey.gone(s, "ברוכים הבאים", role="dialog")
        s.click("התחלה כאורח")
        journey.gone(s, "התחלה כאורח")
        try:
            journey.in_dialog(s, "איך לקרוא לך?", "סגירה", timeout=5).click()
            journey.gone(s, "איך לקרוא לך?", role="dialog")
        except Exception:
            pass
        journey.decline_first_offers(s, lang="he")
        set_inner_size(s, 1280, 840)
        box = open_info(s, "מידע נוסף")
        check(box == [576, 720], f"popup of a 1280 x 840 window is {box}")
        title = s.execute("const e = document.querySelector('[role=alert],[role=dialog][aria-label]'); return e.getAttribute('aria-label');")
        bar = s.execute(BAR_ORDER, title, "זום", "סגירה")
        check(bar["close"] < bar["zoom"] < bar["title"], f"close, zoom, title from the left {bar}")
        screenshot(args, "sheets-alert-he")
        s.keys(ENTER)
        check(s.wait_for("return document.querySelector('[role=alert],[role=dialog][aria-label]') ? null : true"), "Enter answered the alert")
    finally:
        s.close()


SCENARIOS = {
    "popup_english": (popup_english, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "popup_hebrew": (popup_hebrew, {}),
}


def main():
    # Screens stand behind the account gate: a back end of the journey's own lets a guest in.
    return journey.main(SCENARIOS)


if __name__ == "__main__":
    sys.exit(main())
