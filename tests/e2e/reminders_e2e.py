"""Journeys of reminders in the real program under Xvfb, driven through
WebKitWebDriver by clicks, typing and keys on controls found by their
accessible names. Times come from the test build's page clock.
Usage: reminders_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ELEMENT, ESCAPE, Driver, Element, Home  # noqa: E402
from checks import Failed, check, run_scenario, screenshot  # noqa: E402
import journey  # noqa: E402

try:
    import journey  # noqa: E402  the way past the account gate
except ImportError:  # the gate's helpers are not in this tree yet
    journey = None

SKIPPED = 77
# The page's clock runs this far behind the host's: a reminder the page
# sets a minute or two ahead is then already due for the host's alert
# thread (which shows what fell due in the last ten minutes), so its desktop
# notification needs no waiting for real time.
PAGE_BEHIND_S = 300


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && !!document.documentElement.getAttribute('dir')"
               " && document.getElementById('root').childElementCount > 0", timeout=30)


QUICK_CELL = """
  const rx = new RegExp(arguments[0]);
  const shown = (el) => rx.test(el.getAttribute('aria-label')) && el.getBoundingClientRect().width > 0;
  for (const bar of document.querySelectorAll('[role=toolbar]'))
    for (const el of bar.querySelectorAll('[aria-label]')) if (shown(el)) return el;
  return null;"""


def open_cell(s, pattern, home_tab="Home", tries=3):
    """Presses the quick-bar cell whose accessible name matches `pattern` (a regular
    expression), going back to the home tab first when no quick bar is on screen."""
    for attempt in range(tries):
        cell = s.execute(QUICK_CELL, pattern)
        if not cell:
            tabs = [t for t in s.find_all(home_tab) if t.rect()["width"] > 0 and t.attr("role") != "navigation"]
            check(tabs, f"neither a quick-bar cell {pattern!r} nor the {home_tab!r} tab on screen")
            tabs[0].click()
            time.sleep(0.8)
            cell = s.execute(QUICK_CELL, pattern)
        if cell:
            try:
                Element(s, cell[ELEMENT]).click()
                time.sleep(0.8)
                return
            except Exception:
                if attempt == tries - 1:
                    raise
        time.sleep(0.5)
    cells = s.execute("return [...document.querySelectorAll('[role=toolbar] [aria-label]')].map((e) => e.getAttribute('aria-label'))")
    raise Failed(f"no quick-bar cell named like {pattern!r} among {cells}")


def advance(s, ms):
    return s.execute("return window.__tlClock.advance(arguments[0])", ms)


def page_now(s):
    """The page clock's local time: [year, month (1-12), day, hour, minute, second]."""
    return s.execute("const d = new Date(); return [d.getFullYear(), d.getMonth() + 1, d.getDate(),"
                     " d.getHours(), d.getMinutes(), d.getSeconds()]")


def dialog_control(s, dialog, name, timeout=10):
    return journey.in_dialog(s, dialog, name, timeout=timeout)


def alert_button(s, name, timeout=10):
    """The button named `name` in the question on top (the in-page alert service's popup)."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const [name] = arguments;
          const boxes = [...document.querySelectorAll('[role=alert],[role=alertdialog]')];
          const box = boxes[boxes.length - 1];
          if (!box) return null;
          const label = (e) => (e.getAttribute('aria-label') || e.innerText || '').trim();
          return [...box.querySelectorAll('[aria-label],[role=button],button')].find((e) => label(e) === name) || null;
        """, name)
        if el:
            return Element(s, el[ELEMENT])
        if time.time() >= end:
            raise Failed(f"no {name!r} in the question on top")
        time.sleep(0.1)


def wait_dialog(s, name, timeout=25):
    end = time.time() + timeout
    while not s.has(name, role="dialog"):
        if time.time() > end:
            raise Failed(f"no dialog {name!r}")
        time.sleep(0.2)


def wait_text(s, text, timeout=15):
    end = time.time() + timeout
    while text not in s.text():
        if time.time() > end:
            raise Failed(f"{text!r} not on screen")
        time.sleep(0.2)


def set_field(s, dialog, name, value):
    el = dialog_control(s, dialog, name)
    el.click()
    el.clear()
    el.send_keys(value)


def choose_time(s, hour, minute, dialog="When?"):
    """Types the time into the date-time picker of the sheet."""
    set_field(s, dialog, "Hour", f"{hour:02d}")
    set_field(s, dialog, "Minute", f"{minute:02d}")


def two_minutes_ahead(s):
    """The page time two whole minutes on, kept on today's date (the clock is moved past midnight first)."""
    y, mo, d, h, mi, sec = page_now(s)
    if h == 23 and mi >= 54:
        advance(s, 10 * 60_000)
        y, mo, d, h, mi, sec = page_now(s)
    return y, time.localtime(time.mktime((y, mo, d, h, mi + 2, 0, 0, 0, -1)))


ENGLISH = {"write": "Write anything down…", "add": "Add task", "more": "More", "remind": "Add a reminder", "when": "When?",
           "home": "Home", "memo": "^Instant$"}
HEBREW = {"write": "לכתוב כל דבר…", "add": "הוספת משימה", "more": "עוד", "remind": "הוספת תזכורת", "when": "מתי?",
          "home": "בית", "memo": "^מיידי$"}
REMINDERS_CELL = "^Reminders$"
RECURRING_CELL = "^Reminder tasks: \\d+$"


def write_task(s, text, words=ENGLISH):
    """Writes a task into Instant Memo and opens its "When?" sheet from the task's menu."""
    open_cell(s, words["memo"], words["home"])
    journey.close_inbox_intro(s)
    s.type(words["write"], text)
    s.click(words["add"])
    row = s.find(text).rect()
    # The header and the list have menus of the same name; the task's sits on its own row.
    menus = s.find_all(words["more"])
    check(len(menus) >= 2, f"the task's menu button, found {len(menus)}")
    min(menus, key=lambda m: abs(m.rect()["y"] - row["y"])).click()
    s.click(words["remind"])
    wait_dialog(s, words["when"])


def later_moment(at):
    """When "later" brings a reminder back, as the rule gives it: 180 minutes on, to the
    whole minute, moved out of the night (00:00-04:59 becomes 06:00); and how the notice says it."""
    t = time.localtime(at + 180 * 60)
    snooze = time.mktime((t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, 0, 0, 0, -1))
    if t.tm_hour < 5:
        snooze = time.mktime((t.tm_year, t.tm_mon, t.tm_mday, 6, 0, 0, 0, 0, -1))
    minutes = max(5, 5 * round((snooze - at) / 60 / 5))
    if minutes < 60:
        shown = f"{minutes} minutes"
    elif minutes % 60 == 0:
        shown = "1 hour" if minutes == 60 else f"{minutes // 60} hours"
    else:
        shown = f"{minutes // 60}:{minutes % 60:02d} hours"
    return snooze, shown


def stamp_label(y, mo, d, h, mi, now_year):
    """A due as English shows it: month/day (and the two-digit year in another year), a middle dot, HH:MM."""
    year = "" if y == now_year else f"/{y % 100:02d}"
    return f"{mo}/{d}{year} · {h:02d}:{mi:02d}"


def get_in(s):
    wait_page(s)
    journey.start_as_guest(s)


def due_popup(args, home, driver):
    """A reminder set a minute ahead pops up in the page, reaches the desktop
    through the notification server, and "Later" snoozes it as the rule says."""
    log = home.path("notifications.jsonl")
    e2e = __import__("e2e")
    daemon = e2e.start_notifier(home, log, "body,body-markup")
    try:
        s = driver.session()
        try:
            get_in(s)
            # The next whole minute but one, so it is still ahead while typing.
            y, lt = two_minutes_ahead(s)
            write_task(s, "Pay the rent")
            choose_time(s, lt.tm_hour, lt.tm_min)
            screenshot(args, "reminders-when-en")
            dialog_control(s, "When?", "Save").click()
            journey.gone(s, "When?", role="dialog")
            saved = time.time()

            # The host shows it once the page has handed the list over.
            got = e2e.wait_notifications(log, 1, saved + 20)
            check(len(got) == 1, f"one desktop notification, got {got}")
            check(got[0]["summary"] == "Pay the rent", f"title {got[0]['summary']!r}")
            check(got[0]["body"] == "It&apos;s time for this task", f"body {got[0]['body']!r}")
            check(not s.has("Reminder", role="dialog"), "no popup before its time")

            # The page's time reaches the reminder.
            advance(s, 150_000)
            wait_dialog(s, "Reminder")
            time.sleep(0.5)
            screenshot(args, "reminders-popup-en")
            text = s.text()
            check("Pay the rent" in text and "Due: " + stamp_label(lt.tm_year, lt.tm_mon, lt.tm_mday, lt.tm_hour,
                                                                    lt.tm_min, y) in text, "the popup's task and due")
            before = s.execute("return Date.now()") / 1000
            dialog_control(s, "Reminder", "Later").click()
            snooze, shown = later_moment(before)
            wait_text(s, f"Another reminder in {shown}")
            screenshot(args, "reminders-later-en")
            check(not s.has("Reminder", role="dialog"), "the popup closed")

            # It comes back at the later moment, not before.
            now_s = s.execute("return Date.now()") / 1000
            advance(s, int((snooze - now_s - 120) * 1000))
            time.sleep(12)
            check(not s.has("Reminder", role="dialog"), "not back before the later moment")
            advance(s, 150_000)
            wait_dialog(s, "Reminder")
            lt2 = time.localtime(snooze)
            check(stamp_label(lt2.tm_year, lt2.tm_mon, lt2.tm_mday, lt2.tm_hour, lt2.tm_min, y) in s.text(),
                  f"the popup of the later moment {time.ctime(snooze)}")
            s.execute("window.__heard = []; window.addEventListener('tl-sound', (e) => window.__heard.push(e.detail.name));")
            dialog_control(s, "Reminder", "Done").click()
            journey.gone(s, "Reminder", role="dialog")
            check(s.execute("return window.__heard") == ["ding4"], f"the ding on done: {s.execute('return window.__heard')}")
        finally:
            s.close()
    finally:
        daemon.terminate()
        try:
            daemon.wait(10)
        except subprocess.TimeoutExpired:
            daemon.kill()
            daemon.wait()


def weekly_repeat(args, home, driver):
    """A task given a weekly repetition is listed with its next occurrences;
    completing one brings the next one up."""
    s = driver.session()
    try:
        get_in(s)
        write_task(s, "Water the plants")
        dialog_control(s, "When?", "Make it a recurring reminder").click()
        # The stored presets start with every day; only the weekly one stays on.
        dialog_control(s, "When?", "At the start of every week").click()
        dialog_control(s, "When?", "Every day at").click()
        screenshot(args, "reminders-routine-en")
        dialog_control(s, "When?", "Save").click()
        alert_button(s, "Confirm").click()
        journey.gone(s, "When?", role="dialog")

        # The cell's name counts the repeating tasks.
        open_cell(s, "^Reminder tasks: 1$")
        s.click("Tasks", role="tab")
        s.click("Water the plants")
        time.sleep(0.5)
        screenshot(args, "reminders-recurring-en")
        rows = s.execute("return [...document.querySelectorAll('[role=listitem]')].map((e) => e.innerText.replace(/\\s+/g, ' '))")
        check(len(rows) >= 8, f"two months of weekly occurrences, got {rows}")
        first, second = rows[0], rows[1]
        check("08:00" in first and "Sun" in first and "Sun" in second, f"Sundays at 08:00: {rows[:2]}")
        s.click("Mark this reminder as done")
        wait_text(s, "Reminder marked as done")
        time.sleep(0.5)
        after = s.execute("return [...document.querySelectorAll('[role=listitem]')].map((e) => e.innerText.replace(/\\s+/g, ' '))")
        check(after and after[0] == second, f"the next occurrence follows: {after[:2]} after {rows[:2]}")
    finally:
        s.close()


def recurring_list(args, home, driver):
    """A new recurring reminder list shows on /recurring with its panel."""
    s = driver.session()
    try:
        get_in(s)
        open_cell(s, RECURRING_CELL)
        s.click("New recurring reminder list")
        # The new-list dialog in recurring mode names the list; its repetition follows.
        wait_dialog(s, "New recurring reminder list")
        set_field(s, "New recurring reminder list", "Short name", "Morning routine")
        dialog_control(s, "New recurring reminder list", "Save").click()
        wait_dialog(s, "Reminder schedule")
        dialog_control(s, "Reminder schedule", "Save").click()
        s.click("Lists", role="tab")
        s.click("Morning routine")
        s.find("Edit repeat")
        s.find("Stop repeating")
        text = s.text()
        check("Recurring reminder list" in text and "Every day" in text, "the card and its panel")
        screenshot(args, "reminders-list-en")
        s.click("I finished the whole list")
        wait_text(s, "reopens")
        check(not s.has("I finished the whole list"), "closed until it reopens")
    finally:
        s.close()


HEBREW_DOCUMENT = r"""
const done = arguments[arguments.length - 1];
const del = indexedDB.deleteDatabase('tallora');
localStorage.setItem('tallora.state.v1', JSON.stringify({ settings: { language: 'he' } }));
del.onsuccess = del.onerror = () => done('deleted');
del.onblocked = () => done('blocked');
"""


def get_in_hebrew(s):
    """A stored document that names Hebrew (no Hebrew system locale on a test machine), then past the gate."""
    wait_page(s)
    # The start's own first save lands before the document is replaced.
    time.sleep(1)
    s.execute_async(HEBREW_DOCUMENT)
    s.execute("location.reload()")
    time.sleep(0.5)
    s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null", timeout=30)
    s.find("התחלה כאורח", timeout=20)
    if s.has("ברוכים הבאים", role="dialog"):
        s.keys(ESCAPE)
        journey.gone(s, "ברוכים הבאים", role="dialog")
    s.click("התחלה כאורח")
    journey.gone(s, "התחלה כאורח")
    try:
        journey.in_dialog(s, "איך לקרוא לך?", "סגירה", timeout=5).click()
        journey.gone(s, "איך לקרוא לך?", role="dialog")
    except Exception:
        pass  # asked only on a first start
    journey.decline_first_offers(s, lang="he")


def hebrew_screens(args, home, driver):
    """The reminder sheets, the popup, the later notice and the reminders screen right to left."""
    s = driver.session()
    try:
        get_in_hebrew(s)
        y, lt = two_minutes_ahead(s)
        write_task(s, "לשלם שכר דירה", HEBREW)
        set_field(s, "מתי?", "שעה", f"{lt.tm_hour:02d}")
        set_field(s, "מתי?", "דקה", f"{lt.tm_min:02d}")
        dialog_control(s, "מתי?", "עריכת תזכורות").click()
        time.sleep(0.5)
        screenshot(args, "reminders-when-he")
        dialog_control(s, "מתי?", "שמירה").click()
        journey.gone(s, "מתי?", role="dialog")
        open_cell(s, "^תזכורות$", "בית")
        s.click("משימות", role="tab")
        s.click("לשלם שכר דירה")
        time.sleep(0.5)
        screenshot(args, "reminders-screen-he")
        box = s.execute("const el = [...document.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === 'לשלם שכר דירה');"
                        " const r = el.getBoundingClientRect(); return [r.right, document.documentElement.clientWidth]")
        check(box[0] > box[1] / 2, f"the card's name stands at the right: {box}")
        advance(s, 150_000)
        wait_dialog(s, "תזכורת")
        time.sleep(0.5)
        screenshot(args, "reminders-popup-he")
        dialog_control(s, "תזכורת", "אחר כך").click()
        wait_text(s, "תזכורת נוספת בעוד")
        screenshot(args, "reminders-later-he")
    finally:
        s.close()


SCENARIOS = {
    "due_popup": due_popup,
    "weekly_repeat": weekly_repeat,
    "recurring_list": recurring_list,
    "hebrew_screens": hebrew_screens,
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(SCENARIOS))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    if journey is None:
        print(f"{args.scenario}: skipped (no way past the account gate in this tree)")
        return SKIPPED
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update({"LANGUAGE": "en", "LANG": "en_US.UTF-8"})
    home.env["TALLORA_TEST_CLOCK"] = str(int((time.time() - PAGE_BEHIND_S) * 1000))

    def body(started):
        back_end = journey.start_back_end(home, args.tallora)
        try:
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            try:
                SCENARIOS[args.scenario](args, home, started[-1])
            except Exception:
                # What the window showed when the journey stopped.
                screenshot(args, f"reminders-failed-{args.scenario}")
                traceback.print_exc()
                raise
        finally:
            back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
