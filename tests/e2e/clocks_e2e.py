"""End-to-end journeys of the clock screen and the calculator in the real program under Xvfb,
driven through WebKitWebDriver. Usage: clocks_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Driver, Element, ELEMENT, Home, WebDriverError, BACKSPACE, CONTROL, ESCAPE, UP  # noqa: E402
from checks import Failed, check, run_scenario, screenshot  # noqa: E402

try:  # the way past the account gate, once the program has one
    import journey  # noqa: E402
except ImportError:
    journey = None

# The page's clock starts here (local time of the test machine) and moves only when a journey moves it.
CLOCK_START = "2031-03-04T09:30"

# A stored document naming Hebrew, read at the next start (no Hebrew system locale on a test machine).
HEBREW_DOCUMENT = r"""
const done = arguments[arguments.length - 1];
const raw = localStorage.getItem('tallora.state.v1');
let doc = {};
try { doc = JSON.parse(raw || '{}') || {}; } catch (e) {}
doc.settings = Object.assign({}, doc.settings, { language: 'he' });
localStorage.setItem('tallora.state.v1', JSON.stringify(doc));
const del = indexedDB.deleteDatabase('tallora');
del.onsuccess = del.onerror = () => done('deleted');
del.onblocked = () => done('blocked');
"""

# What the page played: the sound player announces every sound it starts.
LISTEN_SOUNDS = """
window.__heard = [];
window.addEventListener('tl-sound', (e) => window.__heard.push(e.detail.name));
"""


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && !!document.documentElement.getAttribute('dir')"
               " && document.getElementById('root').childElementCount > 0")


def enter(s):
    """Past the account gate as a guest, when the program shows one."""
    wait_page(s)
    if journey and s.has(journey.START_AS_GUEST):
        journey.start_as_guest(s)


HEADING_SHOWN = """
  return [...document.querySelectorAll('[role=heading]')].some((h) => h.innerText.trim() === arguments[0]
    && h.getBoundingClientRect().width > 0) || null;"""


def open_screen(s, path, name, tries=3):
    """From home by its quick bar or home button, pressed as a user does (`path` names the screen in errors). In the wide
    layout the screen opens in the pane beside the menu, so its heading tells it is there. A press that
    lands while the page is still busy (a first sync redrawing home) is made again."""
    for attempt in range(tries):
        button = s.execute("""
          const name = arguments[0];
          const shown = (el) => el.getAttribute('aria-label') === name && el.getBoundingClientRect().width > 0;
          for (const bar of document.querySelectorAll('[role=toolbar]'))
            for (const el of bar.querySelectorAll('[aria-label]')) if (shown(el)) return el;
          return [...document.querySelectorAll('[role=button][aria-label]')].find(shown) || null;""", name)
        try:
            if not button:
                raise WebDriverError(f"no button on screen opens {path}")
            Element(s, button[ELEMENT]).click()
        except WebDriverError:
            if attempt == tries - 1:
                raise
        end = time.time() + 8
        while time.time() < end:
            if s.execute(HEADING_SHOWN, name):
                return
            time.sleep(0.1)
    raise WebDriverError(f"the {name!r} screen did not open at {s.execute('return location.pathname')}: "
                         f"{s.text()[:300]!r}")


def advance(s, ms):
    s.execute("window.__tlClock.advance(arguments[0])", ms)


def inner(el):
    """The element's text as drawn."""
    return (el.session.execute("return arguments[0].innerText", {ELEMENT: el.id}) or "").strip()


def label_of(el):
    return el.attr("aria-label") or ""


def wait_label(s, pattern, timeout=10):
    """The first visible element whose accessible name matches `pattern` (a regular expression),
    looked for in one pass so that a redraw in between cannot leave a stale element."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const rx = new RegExp(arguments[0]);
          return [...document.querySelectorAll('[aria-label]')].find((e) => e.getBoundingClientRect().width > 0
            && rx.test(e.getAttribute('aria-label'))) || null;""", pattern)
        if el:
            return Element(s, el[ELEMENT])
        if time.time() >= end:
            raise WebDriverError(f"nothing named like {pattern!r}")
        time.sleep(0.1)


def label_like(s, pattern, timeout=10):
    """The accessible name of the first visible element whose name matches `pattern`."""
    return label_of(wait_label(s, pattern, timeout))


def within(s, role, container, name, timeout=5):
    """The control named `name` inside the element of `role` named `container` (waits for it)."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const [role, container, name] = arguments;
          const box = [...document.querySelectorAll(`[role=${role}]`)].find((d) => d.getAttribute('aria-label') === container);
          return box ? [...box.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === name) || null : null;
        """, role, container, name)
        if el:
            return Element(s, el[ELEMENT])
        if time.time() >= end:
            raise WebDriverError(f"no {name!r} in {role} {container!r}")
        time.sleep(0.1)


def long_drag(s, source, target, hold_ms=600):
    """Press and hold on `source`, then drag onto `target` and let go (a real pointer)."""
    a, b = source.rect(), target.rect()
    x0, y0 = int(a["x"] + a["width"] / 2), int(a["y"] + a["height"] / 2)
    x1, y1 = int(b["x"] + b["width"] / 2), int(b["y"] + b["height"] / 2)
    moves = [{"type": "pointerMove", "duration": 30, "origin": "viewport",
              "x": int(x0 + (x1 - x0) * i / 8), "y": int(y0 + (y1 - y0) * i / 8)} for i in range(1, 9)]
    s._call("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "duration": 0, "origin": "viewport", "x": x0, "y": y0},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": hold_ms},
                        *moves, {"type": "pause", "duration": 100}, {"type": "pointerUp", "button": 0}]}]})
    s._call("DELETE", "/actions")


def group_names(s):
    return s.execute("return [...document.querySelectorAll('[role=group]')].map((e) => e.getAttribute('aria-label'))")


def wait_text(s, text, timeout=10):
    s.wait_for(f"return document.body.innerText.includes({text!r}) || null", timeout=timeout)


def shot(args, s, name):
    time.sleep(0.4)
    screenshot(args, name)


def to_hebrew(s):
    # The start's own first save lands before the document is replaced.
    time.sleep(1)
    s.execute_async(HEBREW_DOCUMENT)
    s.execute("location.reload()")
    time.sleep(0.5)
    s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")


def enter_hebrew(s):
    """Past the gate as a guest, in Hebrew."""
    wait_page(s)
    if not journey:
        return
    s.find("התחלה כאורח", timeout=30)
    if s.has("ברוכים הבאים", role="dialog"):
        s.keys(ESCAPE)
        journey.gone(s, "ברוכים הבאים", role="dialog")
    s.click("התחלה כאורח")
    journey.gone(s, "התחלה כאורח")
    try:
        journey.in_dialog(s, "איך לקרוא לך?", "סגירה", timeout=5).click()
        journey.gone(s, "איך לקרוא לך?", role="dialog")
    except WebDriverError:
        pass
    journey.decline_first_offers(s, lang="he")


# ---------- journeys ----------

def countdown(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        open_screen(s, "/clock", "Clock")
        s.execute(LISTEN_SOUNDS)
        s.find("Countdown", role="tab")
        s.click("New countdown")
        s.find("New countdown", role="dialog")
        # The minutes wheel opens on 10; up nine rows makes one minute.
        s.click("Minutes: 10")
        s.keys(*([UP] * 9))
        s.find("Minutes: 01")
        s.find("Hours: 00")
        s.click("Start")
        wait_label(s, r"^1 min, Time left 0:0[01]:")
        check(s.has("Pause"), "running countdown offers Pause")
        s.click("Pause")
        left = label_like(s, r"^1 min, Time left ")
        advance(s, 30_000)
        time.sleep(0.4)
        check(label_like(s, r"^1 min, Time left ") == left, "a paused countdown holds its time")
        s.click("Resume")
        advance(s, 55_000)
        wait_label(s, r"^1 min, Time left 0:00:0[0-5]$")
        shot(args, s, "clock-countdown-en")
        advance(s, 6_000)
        s.find("Countdown finished", role="alertdialog", timeout=10)
        wait_text(s, "1 min")
        # Start and Resume ding once each; the end rings three more times.
        s.wait_for("return window.__heard.filter((n) => n === 'ding4').length >= 5 || null", timeout=10)
        shot(args, s, "clock-finished-en")
        served = s.execute_async("const done = arguments[arguments.length - 1];"
                                 "fetch('/sounds/ding4.wav').then((r) => r.arrayBuffer().then((b) =>"
                                 " done([r.status, r.headers.get('content-type'), b.byteLength])), () => done(null))")
        check(served and served[0] == 200 and served[1] == "audio/wav" and served[2] > 10000, f"the ding's file: {served}")
        within(s, "alertdialog", "Countdown finished", "Close").click()
        check(not s.has("Countdown finished", role="alertdialog"), "notice closed")
        wait_text(s, "Finished")
        s.click("Reset")
        wait_label(s, r"^1 min, Time left 0:01:00$")
        check(s.has("Start"), "a reset countdown starts again")
        check("History" in s.text(), "history shown")
    finally:
        s.close()


def stopwatch(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        open_screen(s, "/clock", "Clock")
        s.click("Stopwatch", role="tab")
        s.click("Start")
        advance(s, 10_000)
        s.click("Lap")
        advance(s, 15_000)
        s.click("Lap")
        s.click("Pause")
        check(s.has("Lap 2") and s.has("Lap 1"), "two laps listed")
        text = s.text()
        check(re.search(r"Lap 2\s+00:15\.\d\d\s+00:25\.\d\d", text), f"lap 2 row: {text}")
        check(re.search(r"Lap 1\s+00:10\.\d\d\s+00:10\.\d\d", text), f"lap 1 row: {text}")
        check(text.index("Lap 2") < text.index("Lap 1"), "newest lap first")
        shot(args, s, "clock-stopwatch-en")
    finally:
        s.close()
    # The program starts again: the stopwatch, its laps and its history are still there.
    s = driver.session()
    try:
        enter(s)
        open_screen(s, "/clock", "Clock")
        tab = s.find("Stopwatch", role="tab")
        check(tab.attr("aria-selected") == "true", "the last tab is current again")
        wait_text(s, "History")
        text = s.text()
        check(re.search(r"Lap 2\s+00:15\.\d\d", text), f"laps kept: {text}")
        check(re.search(r"Started \d\d:\d\d\s+00:25\.\d\d", text), f"history run kept: {text}")
        check(s.has("Resume") and s.has("Reset"), "paused stopwatch resumes")
        s.click("Reset")
        s.find("Start")
        check(re.search(r"Started \d\d:\d\d\s+00:25\.\d\d", s.text()), "history survives a reset")
    finally:
        s.close()


def world(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        open_screen(s, "/clock", "Clock")
        s.click("World clock", role="tab")
        s.find("Local time")
        s.click("Add a city")
        field = s.type("Search a city or country", "Tokyo")
        s.find("Tokyo", role="listitem")
        check(not s.has("Paris", role="listitem"), "search narrows the list")
        for _ in range(5):
            field.send_keys(BACKSPACE)
        field.send_keys("東京")
        s.find("Tokyo", role="listitem")
        field.send_keys("xx")
        wait_text(s, "No cities found")
        field.send_keys(BACKSPACE + BACKSPACE)
        s.click("Tokyo", role="listitem")
        check(not s.has("Add a city", role="dialog"), "sheet closed")
        want = s.execute("return new Intl.DateTimeFormat('en-GB', { timeZone: 'Asia/Tokyo', hour: '2-digit',"
                         " minute: '2-digit', hourCycle: 'h23' }).format(new Date())")
        card = s.find("Tokyo", role="group")
        check(want in inner(card), f"Tokyo shows {want}: {inner(card)}")
        check("UTC+9" in inner(card), f"Tokyo offset: {inner(card)}")
        # Added twice: refused with a message.
        s.click("Add a city")
        s.type("Search a city or country", "tokyo")
        s.click("Tokyo", role="listitem")
        wait_text(s, "Already in the list")
        s.keys(ESCAPE)
        # A second city, then dragged in front of the first by a long press.
        s.click("Add a city")
        s.type("Search a city or country", "paris")
        s.click("Paris", role="listitem")
        check(group_names(s) == ["Local time", "Tokyo", "Paris"], f"order {group_names(s)}")
        long_drag(s, wait_label(s, r"^Paris \d\d:\d\d$"), wait_label(s, r"^Tokyo \d\d:\d\d$"))
        s.wait_for("return [...document.querySelectorAll('[role=group]')].map((e) => e.getAttribute('aria-label'))"
                   ".join('|') === 'Local time|Paris|Tokyo' || null", timeout=5)
        shot(args, s, "clock-world-en")
        # A colour design of its own.
        within(s, "group", "Tokyo", "Options").click()
        s.find("Tokyo", role="dialog")
        s.click("Choose clock color")
        s.click("Design 14", role="radio")
        s.click("Save")
        check(not s.has("Choose clock color", role="dialog"), "picker closed")
        shot(args, s, "clock-world-design14-en")
        s.click("Switch to analog")
        s.find("Switch to digital")
        shot(args, s, "clock-world-analog-en")
    finally:
        s.close()


def calculator(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        open_screen(s, "/calculator", "Calculator")
        result = s.find("Result, press to copy")
        s.keys(*"12.5*4=")
        s.wait_for("return document.body.innerText.includes('12.5 × 4 =') || null")
        check(inner(result) == "50", f"keyboard result {result.text()!r}")
        result.click()
        s.find("Copied", role="status")
        shot(args, s, "calculator-en")
        # The mouse: 7 + 8 = 15, then Escape clears everything.
        for name in ("7", "Plus", "8", "Equals"):
            s.click(name, role="button")
        check(inner(result) == "15", f"mouse result {result.text()!r}")
        for name in ("1", "Divide", "0", "Equals"):
            s.click(name, role="button")
        check(inner(result) == "Error", f"division by zero {result.text()!r}")
        s.keys("9")
        check(inner(result) == "9", "a digit starts anew after an error")
        s.keys(ESCAPE)
        check(inner(result) == "0", "Escape clears")
        # What was copied pastes elsewhere: into the search field.
        s.click("Search", role="button")
        field = s.find("Search lists, cards, tasks\u2026", timeout=10)
        field.click()
        s.keys((CONTROL, "v"))
        s.wait_for("return document.activeElement && document.activeElement.value === '50' || null", timeout=5)
    finally:
        s.close()


def hebrew(args, home, driver):
    """Each tab, two designs and the calculator drawn right to left."""
    s = driver.session()
    try:
        wait_page(s)
        to_hebrew(s)
        enter_hebrew(s)
        open_screen(s, "/clock", "שעון")
        s.click("טיימר", role="tab")
        s.click("טיימר חדש")
        s.click("דקות: 10")
        s.keys(*([UP] * 5))
        s.click("התחלה")
        wait_label(s, r"0:0[45]:")
        shot(args, s, "clock-countdown-he")
        s.click("סטופר", role="tab")
        s.click("התחלה")
        advance(s, 3_000)
        s.click("הקפה")
        s.click("השהיה")
        shot(args, s, "clock-stopwatch-he")
        s.click("שעון עולמי", role="tab")
        s.click("הוספת עיר")
        s.type("חיפוש עיר או מדינה", "טוקיו")
        s.click("טוקיו", role="listitem")
        s.find("טוקיו", role="group")
        shot(args, s, "clock-world-he")
        s.click("מעבר לשעון מחוגים")
        s.find("מעבר לשעון דיגיטלי")
        shot(args, s, "clock-world-analog-he")
        within(s, "group", "טוקיו", "אפשרויות").click()
        s.click("צבע השעון")
        shot(args, s, "clock-designs-he")
        s.click("עיצוב 17", role="radio")
        s.click("שמירה")
        shot(args, s, "clock-design17-he")
        s.click("שעון מעורר", role="tab")
        wait_text(s, "השעון המעורר זמין בטלפונים בלבד")
        check(s.find("שעון עולמי", role="tab").attr("aria-selected") == "true", "alarm tab never opens here")
        open_screen(s, "/calculator", "מחשבון")
        s.keys(*"12.5*4=")
        shot(args, s, "calculator-he")
    finally:
        s.close()


SEND_LINK = "Send sign-in link"


def sign_in(args, home, s, email, name=None):
    """Signs in by the e-mail link, handed to a second launch as the system does."""
    import subprocess
    import urllib.parse
    wait_page(s)
    s.find(journey.START_AS_GUEST, timeout=30)
    if s.has(journey.WELCOME, role="dialog"):
        s.keys(ESCAPE)
        journey.gone(s, journey.WELCOME, role="dialog")
    field = s.find(journey.EMAIL_FIELD)
    field.click()
    field.send_keys(email)
    before = len(home.back_end.outbox(email))
    s.click(SEND_LINK)
    wait_text(s, "We sent a sign-in link", timeout=20)
    # This device's own mail: the one that came after the press.
    end = time.time() + 20
    while len(home.back_end.outbox(email)) <= before and time.time() < end:
        time.sleep(0.1)
    mails = home.back_end.outbox(email)
    check(len(mails) > before, "no new sign-in mail")
    link = "tallora://open?link=" + urllib.parse.quote(mails[0]["link"], safe="")  # newest first
    done = subprocess.run([args.tallora, link], env=home.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    check(done.returncode == 0, f"second launch exit {done.returncode}")
    # The link is taken when the gate leaves.
    journey.gone(s, journey.EMAIL_FIELD, timeout=40)
    s.wait_for("return !document.body.innerText.includes('We sent a sign-in link') || null", timeout=40)
    if name is not None:
        field = s.find("Your name", timeout=30)
        field.click()
        field.send_keys(name)
        s.click("Let\u2019s start", timeout=30)
        journey.decline_bookkeeping(s)
    else:
        # A second device: the account brings its name; the question, if it comes, comes filled in.
        try:
            field = s.find("Your name", timeout=10)
        except WebDriverError:
            return
        end = time.time() + 20
        while not field.prop("value") and time.time() < end:
            time.sleep(0.2)
        if not field.prop("value"):
            field.click()
            field.send_keys("Dana")
        s.click("Let\u2019s start", timeout=30)
    journey.gone(s, journey.NAME_DIALOG, role="dialog", timeout=30)


def sync(args, home, driver):
    """Countdowns and world clocks follow the user to a second device, both programs running."""
    email = "clocks@example.com"
    s = driver.session()
    other = Home()
    other.env.update({k: home.env[k] for k in ("LANGUAGE", "LANG", "TALLORA_TEST_CLOCK") if k in home.env})
    journey.use_back_end(other, home.back_end)
    other.back_end = home.back_end
    d2 = None
    try:
        sign_in(args, home, s, email, "Dana")
        open_screen(s, "/clock", "Clock")
        s.click("New countdown")
        s.type("Name (optional)", "Tea")
        s.click("Start")
        wait_label(s, r"^Tea, Time left ")
        s.click("World clock", role="tab")
        s.click("Add a city")
        s.type("Search a city or country", "Tokyo")
        s.click("Tokyo", role="listitem")
        s.find("Tokyo", role="group")
        d2 = Driver(args.tallora, other, other.path("driver.log"))
        s2 = d2.session()
        try:
            sign_in(args, other, s2, email)
            open_screen(s2, "/clock", "Clock")
            s2.click("World clock", role="tab")
            s2.find("Tokyo", role="group", timeout=40)
            s2.click("Countdown", role="tab")
            wait_label(s2, r"^Tea, Time left ", timeout=20)
            shot(args, s2, "clock-second-device-en")
        finally:
            s2.close()
    finally:
        s.close()
        if d2:
            d2.stop()
        other.remove()


SCENARIOS = {
    "countdown": countdown,
    "stopwatch": stopwatch,
    "world": world,
    "calculator": calculator,
    "hebrew": hebrew,
    "sync": sync,
}
# With an account gate every journey gets in through a back end of its own.
WITH_BACK_END = set(SCENARIOS) if journey else set()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(SCENARIOS))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    run = SCENARIOS[args.scenario]
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update({"LANGUAGE": "en", "LANG": "en_US.UTF-8", "TALLORA_TEST_CLOCK": CLOCK_START})

    def body(started):
        if args.scenario in WITH_BACK_END:
            home.back_end = journey.start_back_end(home, args.tallora)
        try:
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            run(args, home, started[-1])
        finally:
            if args.scenario in WITH_BACK_END:
                home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
