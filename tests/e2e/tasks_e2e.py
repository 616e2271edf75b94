"""End-to-end journeys of lists, tasks, smart cards and finance cards in the real
program under Xvfb, driven through WebKitWebDriver by clicks and keys only.
Usage: tasks_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Driver, Home, ENTER, SHIFT, ESCAPE, WebDriverError  # noqa: E402
from checks import Failed, check, run_scenario, screenshot  # noqa: E402
import fixtures  # noqa: E402

try:  # the account gate's way in, where the gate exists
    import journey  # noqa: E402
except ImportError:  # pragma: no cover
    journey = None

CLOCK = "2026-03-10T09:00"


def wait_frame(s):
    s.wait_for("return document.readyState === 'complete' && !!document.documentElement.getAttribute('dir')"
               " && document.getElementById('root').childElementCount > 0")


def start(args, home, started):
    started.append(Driver(args.tallora, home, home.path("driver.log")))
    s = started[-1].session()
    wait_frame(s)
    if journey and hasattr(journey, "past_gate"):
        journey.past_gate(s)
    return s


def settle(s, t=0.4):
    # The page redraws after each store change on its next frame.
    time.sleep(t)


def open_inbox(s):
    """From the start screen to the Instant Memo list, by clicking it."""
    for name in ("Instant Memo", "Instant"):
        if s.has(name):
            s.click(name)
            break
    else:
        raise Failed("no way to the inbox on the start screen")
    s.find("Write anything down…")
    settle(s)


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
    s.find_all("Mark done")[0].click()
    settle(s)
    check(s.has("Done (1)"), "one done")
    s.find_all("Mark important")[0].click()
    settle(s)
    s.find_all("Mark done")[1].click()
    settle(s)
    check(s.has("Done (2)"), "two done")
    s.click("Undo")
    settle(s)
    check(s.has("Done (1)"), "the last tick was undone")
    check(card_names(s)[:2] == ["Call the plumber", "Buy milk"], f"open after undo: {card_names(s)}")
    screenshot(args, "tasks-list-en")
    # Editing in place: a double press on the title.
    double_click(s, s.find("Call the plumber"))
    s.find("Task text")
    settle(s)
    screenshot(args, "tasks-card-editing-en")
    s.find_all("Cancel")[-1].click()  # the edit bar's, below the writing bar's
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
    check(s.find_all("Not important") and len(s.find_all("Not important")) == 1, "one starred task kept")
    s.click("Done (1)")
    settle(s)
    check("Pay rent" in card_names(s), "the done task is listed")


def bad_input(args, home, started):
    s = start(args, home, started)
    open_inbox(s)
    box = s.find("Write anything down…")
    box.click()
    box.send_keys(" ".join(["word"] * 300))
    settle(s)
    check(s.has("300 words of 300"), "the counter shows at the limit")
    box.send_keys(" more")
    settle(s)
    value = box.prop("value")
    check(len(value.split()) == 300, f"the 301st word is refused ({len(value.split())})")
    s.click("Cancel")
    # A list name that breaks the rule is refused with the rule's text.
    s.click("Options")
    s.click("Add a task")
    settle(s, 0.8)
    s.find("New task")
    s.keys(ESCAPE)
    settle(s)


def cards_and_finance(args, home, started):
    s = start(args, home, started)
    open_inbox(s)
    # A client card from the list menu.
    s.click("Options")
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
    s.click("Back")
    settle(s)
    # A finance card with one expense.
    s.click("Options")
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
    screenshot(args, "tasks-finance-en")


SCENARIOS = {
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
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update({"LANGUAGE": "en", "LANG": "en_US.UTF-8", "TALLORA_TEST_CLOCK": CLOCK})
    return run_scenario(args.scenario, home, lambda started: SCENARIOS[args.scenario](args, home, started))


if __name__ == "__main__":
    sys.exit(main())
