"""End-to-end journeys of the calendar and the diary in the real program under Xvfb, driven through
WebKitWebDriver. Usage: calendar_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Driver, Element, ELEMENT, Home, WebDriverError  # noqa: E402
from checks import check, run_scenario, screenshot  # noqa: E402
import journey  # noqa: E402

# The page's clock starts here (local time) and moves only when a journey moves it.
CLOCK_START = "2022-04-05T09:30"
# Journeys that make lists run in a later year: stored documents from before then get repaired.
LATER_CLOCK = {"list_drop": "2031-03-04T09:30"}

# Holidays of the Jewish and Christian sets in April 2022, from published calendars.
APRIL_2022 = [
    ("Sunday 4/10/2022", "Holidays: Palm Sunday"),
    ("Friday 4/15/2022", "Holidays: Good Friday"),
    ("Saturday 4/16/2022", "Holidays: Passover"),
    ("Sunday 4/17/2022", "Holidays: Passover · Easter"),
    ("Monday 4/18/2022", "Holidays: Passover · Easter Monday"),
    ("Thursday 4/28/2022", "Holidays: Holocaust Remembrance Day"),
]
NO_HOLIDAY = ["Tuesday 4/5/2022", "Wednesday 4/13/2022", "Saturday 4/30/2022"]

# A stored document naming a language, read at the next start (no such system locale on a test machine).
LANGUAGE_DOCUMENT = r"""
const [lang, done] = [arguments[0], arguments[arguments.length - 1]];
const raw = localStorage.getItem('tallora.state.v1');
let doc = {};
try { doc = JSON.parse(raw || '{}') || {}; } catch (e) {}
doc.settings = Object.assign({}, doc.settings, { language: lang });
localStorage.setItem('tallora.state.v1', JSON.stringify(doc));
const del = indexedDB.deleteDatabase('tallora');
del.onsuccess = del.onerror = () => done('deleted');
del.onblocked = () => done('blocked');
"""


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && !!document.documentElement.getAttribute('dir')"
               " && document.getElementById('root').childElementCount > 0")


def enter(s):
    """Past the account gate as a guest, when the program shows one."""
    wait_page(s)
    time.sleep(0.5)
    if s.has(journey.START_AS_GUEST):
        try:
            journey.start_as_guest(s)
        except WebDriverError:
            # The gate redraws while it starts; a button found just before is gone. Once more.
            if s.has(journey.START_AS_GUEST):
                journey.start_as_guest(s)


def open_screen(s, path, name):
    """From home by the quick bar (the wide layout opens it in a pane)."""
    s.click(name, role="button")
    s.wait_for(f"return [...document.querySelectorAll('[role=heading]')].some((h) => h.innerText.trim() === {name!r}) || null")


def advance(s, ms):
    s.execute("window.__tlClock.advance(arguments[0])", ms)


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


def labels_in(s, container):
    """Accessible names inside the day cell named `container`."""
    return s.execute("""
      const box = [...document.querySelectorAll('[role=gridcell]')].find((d) => d.getAttribute('aria-label') === arguments[0]);
      return box ? [...box.querySelectorAll('[aria-label]')].map((e) => e.getAttribute('aria-label')) : null;
    """, container) or []


def shot(args, s, name):
    time.sleep(0.5)
    screenshot(args, name)


def to_language(s, lang):
    s.execute_async(LANGUAGE_DOCUMENT, lang)
    s.execute("location.reload()")
    time.sleep(0.5)
    wait_page(s)
    # The new document asks its introduction again.
    journey.decline_first_offers(s, timeout=6)


def choose_holidays(s):
    s.click("Calendar settings")
    s.find("Calendar settings", role="dialog")
    s.click("Jewish holidays", role="checkbox")
    s.click("Christian holidays", role="checkbox")
    check(journey.in_dialog(s, "Calendar settings", "Jewish holidays").attr("aria-checked") == "true", "Jewish set chosen")
    journey.in_dialog(s, "Calendar settings", "Close").click()
    journey.gone(s, "Calendar settings", role="dialog")


# ---------- journeys ----------

def holidays_views(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        open_screen(s, "/calendar", "Calendar")
        check(s.find("Month", role="tab").attr("aria-selected") == "true", "the calendar opens on the month")
        s.find("Tuesday 4/5/2022")
        choose_holidays(s)
        for day, holiday in APRIL_2022:
            check(holiday in labels_in(s, day), f"{day} shows {holiday}: {labels_in(s, day)}")
        for day in NO_HOLIDAY:
            check(not any(x.startswith("Holidays:") for x in labels_in(s, day)), f"{day} has no holiday")
        shot(args, s, "calendar-month-en")
        # The day sheet lists the holidays by name.
        s.click("What is on 4/17/2022")
        s.find("Sunday 4/17/2022", role="dialog")
        check("Passover" in s.text() and "Easter" in s.text(), "day sheet names the holidays")
        journey.in_dialog(s, "Sunday 4/17/2022", "Close").click()
        s.click("Week", role="tab")
        s.find("Tuesday 4/5/2022")
        check(not s.has("Monday 4/11/2022"), "the week view shows one week")
        s.click("Next")
        s.find("Sunday 4/10/2022")
        check("Palm Sunday" in s.text(), "the week lists its holidays")
        shot(args, s, "calendar-week-en")
        s.click("Day", role="tab")
        check(s.find("Day", role="tab").attr("aria-selected") == "true", "day view chosen")
        shot(args, s, "calendar-day-en")
    finally:
        s.close()
    # After a restart the calendar opens on the last view.
    s = driver.session()
    try:
        enter(s)
        open_screen(s, "/calendar", "Calendar")
        check(s.find("Day", role="tab").attr("aria-selected") == "true", "the last view is remembered")
    finally:
        s.close()


def add_and_skip(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        open_screen(s, "/calendar", "Calendar")
        # A one-time reminder on a day ahead.
        s.click("What is on 4/12/2022")
        s.find("Tuesday 4/12/2022", role="dialog")
        check("Nothing on this day" in s.text(), "an empty day says so")
        journey.in_dialog(s, "Tuesday 4/12/2022", "Add").click()
        s.click("Reminder")
        s.find("When?", role="dialog", timeout=10)
        # A week on: a moment that has passed cannot be saved.
        journey.in_dialog(s, "When?", "April 12, 2022").click()
        time.sleep(0.3)
        shot(args, s, "card-note-when-en")
        journey.in_dialog(s, "When?", "Save").click()
        journey.gone(s, "When?", role="dialog")
        s.find("New reminder", role="dialog")
        s.type("What to remind about?", "Pay rent")
        journey.in_dialog(s, "New reminder", "Save").click()
        journey.gone(s, "New reminder", role="dialog")
        s.find("Pay rent 09:00")
        s.wait_for("return document.body.innerText.includes('Added to') || null")
        # A recurring reminder from the same day.
        s.click("What is on 4/12/2022")
        journey.in_dialog(s, "Tuesday 4/12/2022", "Add").click()
        s.click("Recurring reminder")
        s.find("Reminder schedule", role="dialog", timeout=10)
        # Every day is the first choice, already on.
        check(journey.in_dialog(s, "Reminder schedule", "Every day at").attr("aria-checked") == "true", "daily offered first")
        journey.in_dialog(s, "Reminder schedule", "Save").click()
        journey.gone(s, "Reminder schedule", role="dialog")
        s.find("Recurring reminder", role="dialog")
        s.type("What to remind about?", "Water plants")
        journey.in_dialog(s, "Recurring reminder", "Save").click()
        journey.gone(s, "Recurring reminder", role="dialog")
        rule = [x for x in labels_in(s, "Tuesday 4/12/2022") if x.startswith("Water plants")]
        check(rule, f"the recurring reminder shows on its first day: {labels_in(s, 'Tuesday 4/12/2022')}")
        check([x for x in labels_in(s, "Wednesday 4/13/2022") if x.startswith("Water plants")], "and on the next day")
        shot(args, s, "calendar-added-en")
        # Skip that day's occurrence, then take the skip back.
        within(s, "gridcell", "Tuesday 4/12/2022", rule[0]).click()
        s.find("Recurring reminder", role="dialog")
        journey.in_dialog(s, "Recurring reminder", "Skip").click()
        s.wait_for("return document.body.innerText.includes('This time was skipped') || null")
        within(s, "gridcell", "Tuesday 4/12/2022", rule[0]).click()
        check("Skipped" in s.text(), "the item sheet says the day is skipped")
        shot(args, s, "calendar-skipped-en")
        journey.in_dialog(s, "Recurring reminder", "Undo skip").click()
        journey.gone(s, "Recurring reminder", role="dialog")
        within(s, "gridcell", "Tuesday 4/12/2022", rule[0]).click()
        check(journey.in_dialog(s, "Recurring reminder", "Skip") is not None, "after the un-skip the day can be skipped again")
        check(not s.has("Undo skip"), "no skip left to undo")
        journey.in_dialog(s, "Recurring reminder", "Close").click()
        # The period at a glance lists the days with items.
        s.click("About this period")
        s.find("The whole month", role="dialog")
        text = s.text()
        check("Tuesday 4/12/2022" in text and "09:00 · Pay rent" in text and "08:00 · Water plants" in text, "the month's days with items")
        shot(args, s, "calendar-range-en")
    finally:
        s.close()


def diary(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        open_screen(s, "/diary", "Journal")
        s.type("Entry title", "Market")
        s.type("What would you like to write in your journal?", "Bought apples")
        s.click("Add to journal")
        s.find("Market", role="article")
        advance(s, 2 * 86_400_000)
        s.type("What would you like to write in your journal?", "Rain all day")
        s.click("Add to journal")
        s.find("Rain all day", role="article")
        text = s.text()
        check(text.index("Rain all day") < text.index("Bought apples"), "newest entry first")
        s.type("Search the journal", "market")
        check(not s.has("Rain all day", role="article") and s.has("Market", role="article"), "search by title")
        shot(args, s, "diary-en")
        s.click("Journal calendar")
        s.find("Tuesday 4/5/2022 · 1 entry")
        s.find("Thursday 4/7/2022 · 1 entry")
        check(not s.has("Wednesday 4/6/2022 · 1 entry"), "no entry on the day between")
        shot(args, s, "diary-calendar-en")
        s.click("Thursday 4/7/2022 · 1 entry")
        s.find("Thursday 4/7/2022", role="dialog")
        check("Rain all day" in s.text(), "the day's entries open")
    finally:
        s.close()


def languages(args, home, driver):
    """The month view right to left in Hebrew, and in Japanese, with the holiday sets chosen in each."""
    s = driver.session()
    try:
        enter(s)
        for lang, bar, settings, sets, close, month, name_dialog in [
            ("he", "לוח שנה", "הגדרות לוח השנה", ["חגי ישראל", "חגים נוצריים"], "סגירה", "חודש", "איך לקרוא לך?"),
            ("ja", "カレンダー", "カレンダーの設定", ["ユダヤ教の祝日", "キリスト教の祝日"], "閉じる", "月", "お名前を教えてください"),
        ]:
            to_language(s, lang)
            if lang == "he":
                s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
            time.sleep(1.0)
            if s.has(name_dialog, role="dialog"):
                journey.in_dialog(s, name_dialog, close).click()
                journey.gone(s, name_dialog, role="dialog")
            open_screen(s, "/calendar", bar)
            check(s.find(month, role="tab").attr("aria-selected") == "true", f"{lang}: month view")
            s.click(settings)
            s.find(settings, role="dialog")
            for x in sets:
                el = journey.in_dialog(s, settings, x)
                if el.attr("aria-checked") != "true":
                    el.click()
            journey.in_dialog(s, settings, close).click()
            journey.gone(s, settings, role="dialog")
            if lang == "he":
                names = labels_in(s, "יום ראשון 17.4.2022")
                check(any(x.startswith("חגים:") and "פסח" in x for x in names), f"Hebrew holiday names: {names}")
            shot(args, s, f"calendar-month-{lang}")
            if lang == "he":
                s.click("על התקופה הזאת")
                s.find("כל החודש", role="dialog")
                shot(args, s, "calendar-range-he")
                journey.in_dialog(s, "כל החודש", close).click()
                open_screen(s, "/diary", "יומן")
                s.type("מה תרצה לכתוב ביומן?", "יום של גשם")
                s.click("הוספה ליומן")
                s.find("יום של גשם", role="article")
                shot(args, s, "diary-he")
    finally:
        s.close()


def list_drop(args, home, driver):
    """A list dragged from the favourites onto a day gets a reminder on that day."""
    s = driver.session()
    try:
        enter(s)
        s.click("Add new")
        s.click("New list")
        s.type("Short name", "Groceries")
        journey.in_dialog(s, "New list", "Save").click()
        journey.gone(s, "New list", role="dialog")
        s.click("Instant Folder")
        s.click("More: Groceries")
        s.click("Add to favourites")
        journey.gone(s, "Groceries", role="dialog")
        open_screen(s, "/calendar", "Calendar")
        s.wait_for("return !document.body.innerText.includes('No favourites yet') || null")
        time.sleep(0.5)
        s.drag(s.find("Groceries", role="button"), s.find("Thursday 3/6/2031", role="gridcell"))
        s.find("Groceries · 3/6/2031", role="dialog")
        shot(args, s, "calendar-list-drop-en")
        journey.in_dialog(s, "Groceries · 3/6/2031", "Reminder list").click()
        s.find("When?", role="dialog", timeout=10)
        journey.in_dialog(s, "When?", "Save").click()
        journey.gone(s, "When?", role="dialog")
        s.wait_for("return document.body.innerText.includes('The list has a reminder') || null")
        end = time.time() + 5
        while "Groceries 09:00" not in labels_in(s, "Thursday 3/6/2031") and time.time() < end:
            time.sleep(0.1)
        names = labels_in(s, "Thursday 3/6/2031")
        check("Groceries 09:00" in names, f"the list's reminder shows on the day: {names}")
        shot(args, s, "calendar-list-reminder-en")
        # The item's sheet shares the list through the share dialog.
        within(s, "gridcell", "Thursday 3/6/2031", "Groceries 09:00").click()
        s.find("List reminder", role="dialog")
        journey.in_dialog(s, "List reminder", "Share").click()
        journey.gone(s, "List reminder", role="dialog")
        s.wait_for("return [...document.querySelectorAll('[role=dialog]')].some((d) => (d.getAttribute('aria-label') || '').includes('Groceries')) || null")
        shot(args, s, "calendar-item-share-en")
    finally:
        s.close()


def task_drop(args, home, driver):
    """An important task dragged from home onto a day gets its reminder on that day."""
    s = driver.session()
    try:
        enter(s)
        s.click("Instant", role="button")
        journey.close_inbox_intro(s)
        s.type("Write anything down…", "Call the bank")
        s.click("Add task")
        s.find("Call the bank", role="button")
        s.click("Mark important")
        # Home's favourites (in the side menu beside the list) show the important tasks when "Tasks" is chosen.
        s.click("Show favourites: Lists")
        journey.in_dialog(s, "Show favourites", "Tasks").click()
        s.find("Task: Call the bank", role="listitem")
        open_screen(s, "/calendar", "Calendar")
        time.sleep(0.5)
        s.drag(s.find("Task: Call the bank", role="listitem"), s.find("Friday 4/8/2022", role="gridcell"))
        s.find("When?", role="dialog", timeout=10)
        shot(args, s, "calendar-task-drop-en")
        journey.in_dialog(s, "When?", "Save").click()
        journey.gone(s, "When?", role="dialog")
        end = time.time() + 5
        while not any(x.startswith("Call the bank") for x in labels_in(s, "Friday 4/8/2022")) and time.time() < end:
            time.sleep(0.1)
        names = labels_in(s, "Friday 4/8/2022")
        check("Call the bank 09:00" in names, f"the task's reminder shows on the day it was dropped on: {names}")
        check(not any(x.startswith("Call the bank") for x in labels_in(s, "Thursday 4/7/2022")), "and on no other day")
    finally:
        s.close()


def set_inner_width(s, width):
    for _ in range(4):
        inner = s.execute("return window.innerWidth")
        if inner == width:
            return
        rect = s.window_rect()
        s.set_window_rect(rect["width"] + (width - inner), max(rect["height"], 800))
        time.sleep(0.3)


def narrow_bubble(args, home, driver):
    """In a narrow window one press on a day opens its bubble with the day's items; a second closes it."""
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 650)
        time.sleep(0.5)
        for lang, bar, day, glance, holidays in [
            ("en", "Calendar", "Sunday 4/17/2022", "At a glance: 4/17/2022", ["Jewish holidays", "Christian holidays"]),
            ("he", "לוח שנה", "יום ראשון 17.4.2022", "במבט מהיר: 17.4.2022", ["חגי ישראל", "חגים נוצריים"]),
        ]:
            if lang == "he":
                to_language(s, lang)
                s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
                time.sleep(1.0)
                if s.has("איך לקרוא לך?", role="dialog"):
                    journey.in_dialog(s, "איך לקרוא לך?", "סגירה").click()
                    journey.gone(s, "איך לקרוא לך?", role="dialog")
            # After the reload the calendar may still be the page on show.
            if not s.execute(f"return [...document.querySelectorAll('[role=heading]')].some((h) => h.innerText.trim() === {bar!r}) || null"):
                open_screen(s, "/calendar", bar)
            if lang == "en":
                choose_holidays(s)
            s.find(day, role="gridcell").click()
            bubble = s.find(glance, role="group")
            check(bubble is not None, f"{lang}: the bubble opened")
            text = s.execute("return arguments[0].innerText", {ELEMENT: bubble.id})
            if lang == "en":
                check("Passover" in text and "Easter" in text, f"the bubble names the holidays: {text!r}")
            else:
                check("הוספה ליום הזה" in text, f"the bubble offers adding, in Hebrew: {text!r}")
            shot(args, s, f"calendar-bubble-{lang}-narrow")
            s.find(day, role="gridcell").click()
            journey.gone(s, glance, role="group", timeout=5)
    finally:
        s.close()


def card_note(args, home, driver):
    """A note on a client card, written with a reminder; the note shows it and its own reminder button opens it again."""
    import tasks_e2e  # the list-menu helpers of the task journeys
    s = driver.session()
    try:
        enter(s)
        tasks_e2e.open_inbox(s)
        tasks_e2e.screen_options(s)
        s.click("Add a smart card")
        time.sleep(0.8)
        s.click("Client")
        time.sleep(0.8)
        s.type("Client name", "Dana Levi")
        s.click("Save")
        time.sleep(0.5)
        s.click("Dana Levi")
        time.sleep(0.5)
        s.click("Tasks or notes")
        s.type("Write a note on this card…", "Send the offer")
        s.click("Reminder")
        s.find("When?", role="dialog", timeout=10)
        # A week on: a moment that has passed cannot be saved.
        journey.in_dialog(s, "When?", "April 12, 2022").click()
        time.sleep(0.3)
        shot(args, s, "card-note-when-en")
        journey.in_dialog(s, "When?", "Save").click()
        journey.gone(s, "When?", role="dialog")
        s.find("Reminder · ", exact=False)
        s.click("Add note")
        time.sleep(0.5)
        text = s.text()
        check("Send the offer" in text and "Reminder · " in text, f"the note carries its reminder: {text[:400]!r}")
        shot(args, s, "card-note-reminder-en")
        s.click("Reminder of the note: Send the offer")
        s.find("When?", role="dialog", timeout=10)
        check(journey.in_dialog(s, "When?", "Save") is not None, "the note's reminder opens again")
    finally:
        s.close()


SCENARIOS = {
    "list_drop": list_drop,
    "card_note": card_note,
    "narrow_bubble": narrow_bubble,
    "task_drop": task_drop,
    "holidays_views": holidays_views,
    "add_and_skip": add_and_skip,
    "diary": diary,
    "languages": languages,
}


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
    home.env.update({"LANGUAGE": "en", "LANG": "en_US.UTF-8", "TALLORA_TEST_CLOCK": LATER_CLOCK.get(args.scenario, CLOCK_START)})

    def body(started):
        back_end = journey.start_back_end(home, args.tallora)
        try:
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            try:
                run(args, home, started[-1])
            except Exception:
                # What the window showed when the journey stopped.
                screenshot(args, f"calendar-failed-{args.scenario}")
                raise
        finally:
            back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
