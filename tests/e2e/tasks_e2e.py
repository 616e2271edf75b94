"""End-to-end journeys of lists, tasks, smart cards and finance cards in the real
program under Xvfb, driven through WebKitWebDriver by clicks and keys only.
Usage: tasks_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ELEMENT, Driver, Element, Home, BACKSPACE, CONTROL, ENTER, SHIFT, ESCAPE, WebDriverError  # noqa: E402
from checks import Failed, check, run_scenario, screenshot  # noqa: E402
import fixtures  # noqa: E402

import journey  # noqa: E402

CLOCK = "2026-03-10T09:00"


def wait_frame(s):
    s.wait_for("return document.readyState === 'complete' && !!document.documentElement.getAttribute('dir')"
               " && document.getElementById('root').childElementCount > 0")


def start(args, home, started):
    started.append(Driver(args.tallora, home, home.path("driver.log")))
    s = started[-1].session()
    wait_frame(s)
    journey.start_as_guest(s)
    return s


def settle(s, t=0.4):
    # The page redraws after each store change on its next frame.
    time.sleep(t)


CARD_BUTTON = """
  const [task, name] = arguments;
  const title = [...document.querySelectorAll('[data-task-press]')].find((e) => e.getAttribute('aria-label') === task);
  // The task's own card: the widest box around its title that holds no other task.
  let card = title;
  for (let e = title && title.parentElement; e && e.querySelectorAll('[data-task-press]').length === 1; e = e.parentElement) card = e;
  const hits = card ? [...card.querySelectorAll('[aria-label]')].filter((e) => e.getAttribute('aria-label') === name) : [];
  return hits[0] || null;"""


def card_button(s, task, name, timeout=10):
    """The control named `name` on the card of the task `task` (its tick, its star)."""
    end = time.time() + timeout
    while True:
        el = s.execute(CARD_BUTTON, task, name)
        if el or time.time() > end:
            break
        time.sleep(0.1)
    if not el:
        raise Failed(f"no {name!r} on the card of {task!r}")
    # A ticked task slides out of the list and the cards below move up: pressed while it moves,
    # the press lands beside the control.
    return journey.settled(s, Element(s, el[ELEMENT]), timeout=5, step=0.15)


def popup_button(s, title, name, timeout=5):
    """The button named `name` in the popup whose text starts with `title`."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const [title, name] = arguments;
          const boxes = [...document.querySelectorAll('[role=dialog],[role=alertdialog],[role=alert],[aria-modal=true]')]
            .filter((b) => (b.innerText || '').includes(title));
          const box = boxes[boxes.length - 1];
          if (!box) return null;
          const hits = [...box.querySelectorAll('[role=button],button')].filter((e) => (e.getAttribute('aria-label') || e.innerText || '').trim() === name);
          return hits[hits.length - 1] || null;""", title, name)
        if el:
            from webdriver import ELEMENT, Element
            return Element(s, el[ELEMENT])
        if time.time() >= end:
            raise Failed(f"no {name!r} in the popup {title!r}")
        time.sleep(0.1)


def click_any(s, name):
    """Clicks the first element of that name that takes the click."""
    for el in s.find_all(name):
        try:
            el.click()
            return
        except WebDriverError:
            continue
    raise Failed(f"nothing named {name!r} takes a click")


def open_inbox(s, name="Instant", box="Write anything down…"):
    """From the side menu to the Instant Memo list, by clicking its card."""
    s.find(name)
    click_any(s, name)
    journey.close_inbox_intro(s)
    s.find(box)
    settle(s)


def _mores(s, more):
    """The elements named `more` with their tops, and the top of the first task card."""
    els = s.find_all(more)
    tops = [e.rect()["y"] for e in els]
    first = s.execute("const c = document.querySelector('[data-task-card]'); return c ? c.getBoundingClientRect().top : 1e9")
    return els, tops, first


def screen_options(s, more="More", menu_row="Add a smart card"):
    """The list screen's options button: the lowest one above the task cards (in the pane header)."""
    els, tops, first = _mores(s, more)
    above = [(t, e) for t, e in zip(tops, els) if t < first]
    max(above, key=lambda x: x[0])[1].click()
    settle(s, 0.3)
    s.find(menu_row)


def task_options(s, index=0, more="More"):
    """The options button of the index-th task card."""
    els, tops, first = _mores(s, more)
    below = sorted([(t, e) for t, e in zip(tops, els) if t >= first - 2], key=lambda x: x[0])
    below[index][1].click()
    settle(s, 0.3)


def write(s, text, box="Write anything down…"):
    s.type(box, text)
    s.keys((SHIFT, ENTER))
    settle(s, 0.3)


def double_click(s, el):
    r = el.rect()
    x, y = int(r["x"] + r["width"] / 2), int(r["y"] + r["height"] / 2)
    s._call("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
        {"type": "pointerMove", "duration": 0, "origin": "viewport", "x": x, "y": y},
        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0},
        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
    s._call("DELETE", "/actions")


def card_names(s):
    """Titles of the task cards in the order shown."""
    return s.execute("return [...document.querySelectorAll('[data-task-press]')].map(e => e.getAttribute('aria-label'))")


def write_tick_star_undo(args, home, started):
    s = start(args, home, started)
    open_inbox(s)
    for text in ("Buy milk", "Call the plumber", "Pay rent"):
        write(s, text)
    check(card_names(s) == ["Pay rent", "Call the plumber", "Buy milk"], f"newest first: {card_names(s)}")
    # Tick the top one (Pay rent), star the next, tick Buy milk, then undo that last tick.
    # Each press is on the named task's own card: a press while the list moves a ticked task away
    # would otherwise land on whichever card is there.
    card_button(s, "Pay rent", "Mark done").click()
    settle(s)
    check(s.has("Done (1)"), "one done")
    card_button(s, "Call the plumber", "Mark important").click()
    card_button(s, "Call the plumber", "Not important")
    settle(s)
    card_button(s, "Buy milk", "Mark done").click()
    settle(s)
    check(s.has("Done (2)"), "two done")
    s.click("Undo")
    settle(s)
    check(s.has("Done (1)"), "the last tick was undone")
    check(card_names(s)[:2] == ["Call the plumber", "Buy milk"], f"open after undo: {card_names(s)}")
    card_button(s, "Call the plumber", "Not important")
    screenshot(args, "tasks-list-en")
    # Editing in place: a double press on the title.
    double_click(s, s.find("Call the plumber"))
    s.find("Task text")
    settle(s)
    screenshot(args, "tasks-card-editing-en")
    s.find_all("Cancel")[-1].click()  # the edit bar's, below the writing bar's
    settle(s)
    # The action sheet and the details window of a task.
    task_options(s, 0)
    s.find("Details")
    settle(s)
    screenshot(args, "tasks-actions-" + args.lang)
    s.click("Details")
    settle(s)
    check("Created by" in s.text() and "History" in s.text(), "the details window")
    screenshot(args, "tasks-details-" + args.lang)
    s.keys(ESCAPE)
    settle(s)
    # Closing the window ends the program after its save; a new start shows the list as it was left.
    check(fixtures.close_like_user() >= 1, "the window was found")
    check(fixtures.wait_gone(home, args.tallora), "closing the window ends the program")
    s.close()
    s = started[-1].session()
    wait_frame(s)
    open_inbox(s)
    check(card_names(s) == ["Call the plumber", "Buy milk"], f"open after restart: {card_names(s)}")
    check(s.has("Done (1)"), "one done after restart")
    card_button(s, "Call the plumber", "Not important")
    check(len(s.find_all("Not important")) == 1, "one starred task kept")
    s.click("Done (1)")
    settle(s)
    check("Pay rent" in card_names(s), "the done task is listed")
    # The done tasks go to the trash in one step, after a question.
    s.click("Delete done tasks")
    popup_button(s, "Delete done tasks?", "Delete").click()
    settle(s)
    check(not s.has("Done (1)") and "Pay rent" not in card_names(s), "the done tasks left for the trash")


def bad_input(args, home, started):
    s = start(args, home, started)
    open_inbox(s)
    box = s.find("Write anything down…")
    box.click()
    box.send_keys(" ".join(["word"] * 270))
    settle(s)
    check(s.has("270 words of 300"), "the counter shows from 270 words")
    box.send_keys(" " + " ".join(["more"] * 40))
    settle(s)
    value = box.prop("value")
    check(len(value.split()) == 300, f"the 301st word is refused ({len(value.split())})")
    s.find_all("Cancel")[0].click()
    settle(s)
    # A name of six words is refused with the rule's text; the list keeps its name.
    s.click("Add new")
    s.click("New list")
    s.type("Short name", "Errands")
    s.click("Save")
    settle(s, 0.8)
    s.click("Instant Folder (1)")
    settle(s, 0.8)
    click_any(s, "Errands")
    s.find("Write a task…")
    settle(s)
    screen_options(s, menu_row="Rename")
    s.click("Rename")
    name = s.find("Short name")
    name.click()
    s.keys((CONTROL, "a"), BACKSPACE)
    name.send_keys("a b c d e f")
    settle(s)
    check("A name has at most 5 words." in s.text(), "the word rule is shown")
    check(s.find("Save").attr("aria-disabled") == "true", "a name of six words cannot be saved")
    name.click()
    s.keys((CONTROL, "a"), BACKSPACE)
    settle(s)
    check(s.find("Save").attr("aria-disabled") == "true", "an empty name cannot be saved")
    s.keys(ESCAPE)
    settle(s)
    # The typed change asks before it is dropped.
    popup_button(s, "Leave without saving?", "Leave").click()
    settle(s)
    check(not s.has("Short name"), "the rename dialog is closed")
    check(s.has("Errands"), "the list keeps its name")


def drag_points(s, x0, y0, x1, y1, steps=8):
    """A real pointer drag between two points of the page."""
    moves = [{"type": "pointerMove", "duration": 30, "origin": "viewport", "x": int(x0 + (x1 - x0) * i / steps), "y": int(y0 + (y1 - y0) * i / steps)} for i in range(1, steps + 1)]
    s._call("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
        {"type": "pointerMove", "duration": 0, "origin": "viewport", "x": int(x0), "y": int(y0)},
        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 100}, *moves,
        {"type": "pause", "duration": 100}, {"type": "pointerUp", "button": 0}]}]})
    s._call("DELETE", "/actions")


def lists_drag_lasso(args, home, started):
    s = start(args, home, started)
    s.click("Add new")
    s.click("New list")
    s.type("Short name", "Errands")
    s.click("Save")
    settle(s, 0.8)
    # The new list waits in the Instant Folder; starred, it shows among the favourites beside the inbox.
    s.click("Instant Folder (1)")
    settle(s, 0.8)
    s.click("More: Errands")
    s.click("Add to favourites")
    settle(s, 0.8)
    check(s.has("Errands"), "the new list is among the favourites")
    open_inbox(s)
    for text in ("One", "Two", "Three", "Four"):
        write(s, text)
    check(card_names(s) == ["Four", "Three", "Two", "One"], f"written: {card_names(s)}")
    # Drag a task onto the new list in the side menu.
    s.drag(s.find("Four"), s.find("Errands"))
    settle(s, 0.8)
    check(card_names(s) == ["Three", "Two", "One"], f"dragged into Errands: {card_names(s)}")
    # Reorder: the last task dragged above the first.
    s.drag(s.find("One"), s.find("Three"), dy=-12)
    settle(s, 0.8)
    check(card_names(s) == ["One", "Three", "Two"], f"reordered: {card_names(s)}")
    # A rubber band from the empty space beside the cards picks all three.
    rects = s.execute("return [...document.querySelectorAll('[data-task-card]')].map(e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })")
    left = min(r[0] for r in rects)
    drag_points(s, left - 8, rects[0][1] - 6, left + 60, rects[-1][3] - 4)
    settle(s)
    screenshot(args, "tasks-lasso-en")
    check("3 selected" in s.text(), "three picked by the rubber band: " + repr(rects) + " " + repr(s.execute("const r=arguments[0]; const e=document.elementFromPoint(r[0]-8, r[1]-6); return e && e.outerHTML.slice(0,200)", rects[0])))
    screenshot(args, "tasks-lasso-en")
    s.click("Move to…")
    settle(s)
    s.find("Errands", role="button")
    s.find_all("Errands", role="button")[-1].click()
    settle(s, 0.8)
    check(card_names(s) == [], f"all moved: {card_names(s)}")
    s.click("Errands")
    settle(s, 0.8)
    check(sorted(card_names(s)) == ["Four", "One", "Three", "Two"], f"in Errands: {card_names(s)}")
    # Trash one by swiping its card; the toast's undo puts it back in its place.
    first = s.find(card_names(s)[0])
    r = first.rect()
    drag_points(s, r["x"] + 20, r["y"] + r["height"] / 2, r["x"] + 140, r["y"] + r["height"] / 2)
    settle(s)
    s.click("Delete task")
    settle(s)
    check(len(card_names(s)) == 3, "one trashed")
    s.find_all("Undo")[-1].click()  # the toast's, drawn above the header
    settle(s)
    check(len(card_names(s)) == 4, "restored from its trash entry")


def cards_and_finance(args, home, started):
    s = start(args, home, started)
    open_inbox(s)
    # A client card from the list menu.
    screen_options(s)
    screenshot(args, "tasks-listmenu-" + args.lang)
    s.click("Add a smart card")
    settle(s, 0.8)
    s.click("Client")
    settle(s, 0.8)
    s.type("Client name", "Dana Levi")
    s.type("Phone", "050-1234567")
    s.click("Save")
    settle(s)
    s.click("Dana Levi")
    settle(s)
    s.click("Show details")
    s.type("E-mail", "dana@example.com")
    write(s, "Send the offer", box="Write a task…")
    check("Send the offer" in card_names(s), "a task on the card")
    screenshot(args, "tasks-smartcard-" + args.lang)
    s.click("Save")
    settle(s)
    s.click("Tasks or notes")
    s.type("Write a note on this card…", "Prefers mornings")
    s.click("Add note")
    settle(s)
    check("Prefers mornings" in s.text(), "the note is listed")
    open_inbox(s)
    # A finance card with one expense.
    screen_options(s)
    s.click("Add a smart card")
    settle(s, 0.8)
    s.click("Accounting")
    settle(s, 0.8)
    s.type("Card name", "Home")
    s.click("Save")
    settle(s)
    s.click("Expense")
    settle(s)
    s.click("Other")
    settle(s)
    s.type("Amount", "12,5")
    s.click("Save")
    settle(s)
    month = s.find("This month", role="group").text()
    check("12.50" in month and "Expense" in month, f"the month sum shows the expense: {month!r}")
    screenshot(args, "tasks-finance-" + args.lang)


HEBREW_DOCUMENT = r"""
const done = arguments[arguments.length - 1];
const del = indexedDB.deleteDatabase('tallora');
localStorage.setItem('tallora.state.v1', JSON.stringify({ settings: { language: 'he' } }));
del.onsuccess = del.onerror = () => done('deleted');
del.onblocked = () => done('blocked');
"""


def hebrew_screens(args, home, started):
    # The same screens right to left: a list, a task edited in place, a client card and a finance card.
    started.append(Driver(args.tallora, home, home.path("driver.log")))
    s = started[-1].session()
    wait_frame(s)
    # The start's own first save must land before the document is replaced; a second try covers a slow one.
    for attempt in range(2):
        time.sleep(1 + attempt)
        try:
            s.execute_async(HEBREW_DOCUMENT)
            s.execute("location.reload()")
            time.sleep(0.5)
            s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null", timeout=10)
            break
        except (WebDriverError, Failed):
            if attempt:
                raise
    s.find("התחלה כאורח", timeout=20)
    if s.has("ברוכים הבאים", role="dialog"):
        s.keys(ESCAPE)
        journey.gone(s, "ברוכים הבאים", role="dialog")
    s.click("התחלה כאורח")
    journey.gone(s, "התחלה כאורח")
    journey.in_dialog(s, "איך לקרוא לך?", "סגירה", timeout=15).click()
    journey.gone(s, "איך לקרוא לך?", role="dialog")
    journey.decline_first_offers(s, lang="he")
    settle(s)
    box = "לכתוב כל דבר…"
    open_inbox(s, "מיידי", box)
    for text in ("לקנות חלב", "להתקשר לאינסטלטור"):
        write(s, text, box=box)
    s.find_all("סימון כבוצע")[1].click()
    s.find_all("סימון כחשובה")[0].click()
    settle(s)
    check(s.execute("return document.documentElement.dir") == "rtl", "right to left")
    screenshot(args, "tasks-list-he")
    double_click(s, s.find("להתקשר לאינסטלטור"))
    s.find("טקסט המשימה")
    settle(s)
    screenshot(args, "tasks-card-editing-he")
    s.find_all("ביטול")[-1].click()
    settle(s)
    screen_options(s, "עוד", "הוספת כרטיס חכם")
    s.click("הוספת כרטיס חכם")
    settle(s, 0.8)
    s.click("לקוח")
    settle(s, 0.8)
    s.type("שם הלקוח", "דנה לוי")
    s.type("טלפון", "050-1234567")
    s.click("שמירה")
    settle(s)
    s.click("דנה לוי")
    settle(s)
    s.click("הצגת הפרטים")
    s.type("דוא״ל", "dana@example.com")
    write(s, "לשלוח הצעה", box="כתיבת משימה…")
    screenshot(args, "tasks-smartcard-he")
    s.click("שמירה")
    settle(s)
    open_inbox(s, "מיידי", box)
    screen_options(s, "עוד", "הוספת כרטיס חכם")
    s.click("הוספת כרטיס חכם")
    settle(s, 0.8)
    s.click("הנהלת חשבונות")
    settle(s, 0.8)
    s.type("שם הכרטיס", "בית")
    s.click("שמירה")
    settle(s)
    s.click("הוצאה")
    settle(s)
    s.click("אחר")
    settle(s)
    s.type("סכום", "40")
    s.click("שמירה")
    settle(s)
    month = s.find("החודש", role="group").text()
    check("40" in month, f"the month sum in Hebrew: {month!r}")
    screenshot(args, "tasks-finance-he")


SCENARIOS = {
    "lists_drag_lasso": lists_drag_lasso,
    "hebrew_screens": hebrew_screens,
    "write_tick_star_undo": write_tick_star_undo,
    "bad_input": bad_input,
    "cards_and_finance": cards_and_finance,
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(SCENARIOS))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    args.lang = "en"
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update({"LANGUAGE": "en", "LANG": "en_US.UTF-8", "TALLORA_TEST_CLOCK": CLOCK})
    def body(started):
        home.back_end = journey.start_back_end(home, args.tallora)
        try:
            SCENARIOS[args.scenario](args, home, started)
        finally:
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
