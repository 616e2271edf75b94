"""End-to-end journeys of sharing with two real windows: two homes, one back
end, each window signed in by an e-mail link.
Usage: sharing_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import base64
import os
import sys
import json
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ENTER, ESCAPE, SHIFT, Driver, Home, WebDriverError  # noqa: E402
from checks import check, run_scenario, screenshot  # noqa: E402
import journey  # noqa: E402
import account_e2e as account  # noqa: E402

EN = {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}
ANN = "ann@example.com"
BEA = "bea@example.com"


def page_shot(args, s, name, other=None):
    """The screen with this window raised on top of the other (which is set aside)."""
    if not args.artifacts:
        return
    try:
        if other is not None:
            other._call("POST", "/window/minimize", {})
        s._call("POST", "/window/maximize", {})
    except WebDriverError:
        pass
    time.sleep(0.8)
    screenshot(args, name)


def press(s, name, timeout=30):
    """Clicks `name`, again when the screen redrew it under the click (a cloud change came in)."""
    end = time.time() + timeout
    while True:
        try:
            s.click(name, timeout=max(1, end - time.time()))
            return
        except WebDriverError as e:
            if "stale element" not in str(e) or time.time() > end:
                raise
            time.sleep(0.3)


def sign_in(args, home, s, email, name):
    """Through the gate by the e-mail link, then the name the first start asks for."""
    account.wait_page(s)
    account.dismiss_intro(s)
    account.send_link(s, email)
    account.link_sign_in(args, home, email)
    s.type("Your name", name)
    journey.click_past_offers(s, "Let’s start")
    journey.gone(s, journey.NAME_DIALOG, role="dialog")
    journey.decline_bookkeeping(s)
    account.shows(s, "Synced", timeout=30)
    calm(s)


def calm(s, wait=8):
    """The first start's offers (where to keep documents, bookkeeping), each put off once it shows."""
    end = time.time() + wait
    done = set()
    while time.time() < end and len(done) < 2:
        if "cloud" not in done and s.has("Where to keep your documents", role="dialog"):
            journey.in_dialog(s, "Where to keep your documents", "Close").click()
            journey.gone(s, "Where to keep your documents", role="dialog")
            done.add("cloud")
        elif "books" not in done and s.has("Set up bookkeeping?"):
            journey.alert_button(s, "Later").click()
            journey.gone(s, "Set up bookkeeping?")
            done.add("books")
        time.sleep(0.3)


def new_folder_with_list(s, folder, lst):
    add_new(s, "New folder")
    s.type("Short name", folder)
    s.click("Save")
    journey.open_tab(s, "Folders")
    s.click("More: " + folder)
    s.click("New list in this folder")
    s.type("Short name", lst)
    s.click("Save")


def invite(s, folder, email, role="Can edit"):
    journey.open_tab(s, "Folders")
    s.click("More: " + folder)
    s.click("Share")
    s.click(role)
    s.type("E-mail address", email)
    s.click("Send invitation")
    account.shows(s, "Invitation sent")


def accept_from_banner(s, title):
    s.click("Shared")
    s.click("Accept", timeout=30)
    account.shows(s, f"You joined “{title}”")


def open_list(s, folder, lst):
    journey.open_tab(s, "Folders")
    press(s, folder)
    press(s, "Open here: " + folder)
    press(s, lst)


def add_task(s, text):
    field = s.find("Write a task…", timeout=20)
    field.click()
    field.send_keys(text)
    s.keys((SHIFT, ENTER))


class Two:
    """Ann's and Bea's windows, each with a home and a driver of its own, on one back end."""

    def __init__(self, args, home, started, env):
        self.args = args
        self.a_home = home
        self.b_home = Home()
        self.b_home.env.update(env)
        journey.use_back_end(self.b_home, home.back_end)
        self.b_home.back_end = home.back_end
        started.append(Driver(args.tallora, home, home.path("driver.log")))
        started.append(Driver(args.tallora, self.b_home, self.b_home.path("driver.log")))
        self.a = started[-2].session()
        self.b = started[-1].session()

    def close(self):
        for s in (self.a, self.b):
            try:
                s.close()
            except WebDriverError:
                pass


def shared_setup(two):
    a, b = two.a, two.b
    sign_in(two.args, two.a_home, a, ANN, "Ann")
    sign_in(two.args, two.b_home, b, BEA, "Bea")
    new_folder_with_list(a, "Family", "Groceries")


def edit_live(args, two):
    # Ann shares a folder with Bea as editor; Bea accepts from the banner and adds a task; each sees the other's change.
    a, b = two.a, two.b
    shared_setup(two)
    invite(a, "Family", BEA)
    time.sleep(0.5)
    page_shot(args, a, "sharing-dialog-en")
    a.keys(ESCAPE)
    accept_from_banner(b, "Family")
    b.find("Family", timeout=30)
    time.sleep(0.5)
    page_shot(args, b, "sharing-shared-en")
    open_list(b, "Family", "Groceries")
    add_task(b, "Milk")
    open_list(a, "Family", "Groceries")
    a.find("Milk", timeout=30)
    account.shows(b, "List · one open task", timeout=30)
    a.click("Mark done")
    # Ticked on Ann's screen, the task leaves Bea's open tasks without a restart.
    account.shows(b, "No open tasks here.", timeout=30)
    journey.gone(b, "Mark done", timeout=30)
    # Admins: Bea may not manage them yet; Ann makes her one from the folder's menu.
    journey.open_tab(b, "Folders")
    press(b, "More: Family")
    press(b, "Admins")
    account.shows(b, "Only admins can manage admins")
    journey.open_tab(a, "Folders")
    press(a, "More: Family")
    press(a, "Admins")
    a.find("Admins of “Family”", role="dialog")
    press(a, "Bea · Make admin")
    journey.alert_button(a, "Make admin").click()
    account.shows(a, "Now an admin")
    press(b, "More: Family", timeout=30)
    press(b, "Admins")
    b.find("Admins of “Family”", role="dialog", timeout=30)
    check(b.has("Bea") and not b.has("Bea · Make admin"), "the new admin is marked as one")


def viewer_refused(args, two):
    # Ann turns Bea into a viewer: Bea's page offers no writing field and refuses a tick; nothing reaches Ann.
    a, b = two.a, two.b
    shared_setup(two)
    invite(a, "Family", BEA)
    a.keys(ESCAPE)
    accept_from_banner(b, "Family")
    open_list(a, "Family", "Groceries")
    add_task(a, "Milk")
    open_list(b, "Family", "Groceries")
    b.find("Mark done", timeout=30)
    check(b.has("Write a task…"), "an editor can write tasks")
    journey.open_tab(a, "Folders")
    press(a, "More: Family")
    press(a, "Share")
    press(a, "Bea · " + BEA + " · Can edit")
    press(a, "Change to: View only")
    a.find("Bea · " + BEA + " · View only", timeout=30)
    a.keys(ESCAPE)
    journey.gone(b, "Write a task…", timeout=30)
    b.click("Mark done")
    account.shows(b, "Shared with you as view only – it can’t be changed", timeout=10)
    time.sleep(2)
    check(a.has("Mark done") and not a.has("Mark not done"), "a viewer's tick reached the owner")
    account.shows(a, "List · one open task")


def member_leaves(args, two):
    # Bea leaves the folder share: its records go from her device; Ann's folder, list and task stay whole.
    a, b = two.a, two.b
    shared_setup(two)
    invite(a, "Family", BEA)
    a.keys(ESCAPE)
    accept_from_banner(b, "Family")
    open_list(a, "Family", "Groceries")
    add_task(a, "Milk")
    open_list(b, "Family", "Groceries")
    b.find("Milk", timeout=30)
    journey.open_tab(b, "Folders")
    press(b, "More: Family")
    press(b, "Leave the share")
    journey.alert_button(b, "Leave the share").click()
    account.shows(b, "You left the share")
    journey.gone(b, "Family", timeout=30)
    check(not b.has("Milk") and not b.has("Groceries"), "the shared records left the member's device")
    # Ann's screen still shows the list with its task, and her folder.
    time.sleep(2)
    a.find("Milk", timeout=10)
    check(a.has("Family") and a.has("Groceries"), "the owner's folder and list stay")


def journey_last(s, name):
    hits = s.find_all(name)
    check(hits, f"no element named {name!r}")
    hits[-1].click()


def add_new(s, row):
    """A row of the "Add new" menu (the screen behind may have a control of the same name)."""
    s.click("Add new")
    s.find("Add new", role="dialog", timeout=10)
    journey.in_dialog(s, "Add new", row).click()


def new_drawer_with_folders(s, drawer, folders):
    add_new(s, "New drawer")
    s.type("Short name", drawer)
    s.click("Save")
    journey.open_tab(s, "Drawers")
    press(s, drawer)
    for f in folders:
        press(s, "New folder in this drawer")
        s.type("Short name", f)
        s.click("Save")
        time.sleep(0.4)


def drawer_nested(args, two):
    # Ann shares a drawer holding two folders; Bea sees both; a third folder moved in later reaches her too.
    a, b = two.a, two.b
    sign_in(two.args, two.a_home, a, ANN, "Ann")
    sign_in(two.args, two.b_home, b, BEA, "Bea")
    new_drawer_with_folders(a, "Life", ["Kitchen", "Office"])
    s = a
    journey.open_tab(s, "Home")
    add_new(s, "New folder")
    s.type("Short name", "Trips")
    s.click("Save")
    journey.open_tab(a, "Drawers")
    press(a, "More: Life")
    press(a, "Share")
    press(a, "Can edit")
    a.type("E-mail address", BEA)
    press(a, "Send invitation")
    account.shows(a, "Invitation sent")
    a.keys(ESCAPE)
    accept_from_banner(b, "Life")
    journey.open_tab(b, "Drawers")
    press(b, "Life", timeout=30)
    b.find("Kitchen", timeout=30)
    b.find("Office", timeout=30)
    page_shot(args, b, "sharing-drawer-member-en")
    # Ann moves her third folder into the shared drawer.
    journey.open_tab(a, "Folders")
    press(a, "More: Trips")
    press(a, "Move to a drawer")
    # The sheet's row, drawn last; the side menu shows the drawer too.
    a.find("Move to a drawer", role="dialog")
    journey_last(a, "Life")
    b.find("Trips", timeout=30)
    check(b.has("Kitchen") and b.has("Office"), "the first two folders stay with the member")


def open_settings(s):
    press(s, "Settings")
    s.find("Reset all data", timeout=20)


def reset_shared(args, two):
    # Ann resets all her data: her records go here and in the cloud; the folder she shared goes on with Bea, who now owns it.
    a, b = two.a, two.b
    shared_setup(two)
    invite(a, "Family", BEA)
    a.keys(ESCAPE)
    accept_from_banner(b, "Family")
    open_list(a, "Family", "Groceries")
    add_task(a, "Milk")
    open_list(b, "Family", "Groceries")
    b.find("Milk", timeout=30)
    open_settings(a)
    press(a, "Reset all data")
    journey.alert_button(a, "Continue").click()
    journey.alert_button(a, "Reset").click()
    a.find("Resetting all data in", role="dialog", timeout=10)
    a.execute("window.__tlClock.advance(arguments[0])", 11_000)
    journey.gone(a, "Resetting all data in", role="dialog")
    time.sleep(1.5)
    # The fresh start asks for the name again.
    journey.close_name_dialog(a, timeout=4)
    journey.open_tab(a, "Folders")
    time.sleep(1)
    check(not a.has("Family") and not a.has("More: Family"), "the reset folder still shows for its owner")
    check(not a.has("Milk"), "the reset task still shows for its owner")
    # Bea keeps the folder, its list and the task, and the share is hers now.
    b.find("Milk", timeout=30)
    journey.open_tab(b, "Folders")
    press(b, "More: Family")
    press(b, "Share")
    b.find("Bea · " + BEA + " · Owner", timeout=30)
    check(not b.has("Ann · " + ANN + " · Owner"), "the owner who reset is still in the share")
    b.keys(ESCAPE)
    # The cloud holds nothing of the old data either: signed out and in again, Ann's screen stays empty.
    open_settings(a)
    press(a, "Sign out")
    journey.alert_button(a, "Sign out").click()
    a.find(account.EMAIL_FIELD, timeout=20)
    account.send_link(a, ANN)
    account.link_sign_in(args, two.a_home, ANN)
    account.shows(a, "Synced", timeout=30)
    if a.has("Let’s start"):
        a.click("Let’s start")
        journey.gone(a, journey.NAME_DIALOG, role="dialog")
        journey.decline_bookkeeping(a)
    time.sleep(2)
    journey.open_tab(a, "Folders")
    time.sleep(1)
    check(not a.has("Family") and not a.has("Groceries") and not a.has("Milk"), "the cloud gave the reset data back")


def to_hebrew(s):
    open_settings(s)
    press(s, "עברית")
    press(s, "Save")
    s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
    time.sleep(0.5)


def hebrew_screens(args, two):
    # The share dialog and the shared screen right to left, in Hebrew.
    a, b = two.a, two.b
    shared_setup(two)
    invite(a, "Family", BEA)
    a.keys(ESCAPE)
    accept_from_banner(b, "Family")
    to_hebrew(a)
    press(a, "תיקיות")
    press(a, "עוד: Family")
    press(a, "שיתוף")
    a.find("Bea · " + BEA + " · יכול/ה לערוך", timeout=30)
    time.sleep(0.5)
    page_shot(args, a, "sharing-dialog-he", other=b)
    a.keys(ESCAPE)
    to_hebrew(b)
    press(b, "משותפים")
    b.find("Family", timeout=30)
    time.sleep(0.5)
    page_shot(args, b, "sharing-shared-he", other=a)
    # The home screen's shared card, right to left.
    press(b, "בית")
    b.find("משותפים · פריט משותף אחד", timeout=20)
    time.sleep(0.5)
    page_shot(args, b, "sharing-home-card-he", other=a)


def long_press(s, el, ms=900):
    r = el.rect()
    x, y = int(r["x"] + r["width"] / 2), int(r["y"] + r["height"] / 2)
    s._call("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
        {"type": "pointerMove", "duration": 0, "origin": "viewport", "x": x, "y": y},
        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": ms}, {"type": "pointerUp", "button": 0}]}]})
    s._call("DELETE", "/actions")


def task_more(s, text, timeout=20):
    """The options button ("More") of the task card that shows `text`."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const [text] = arguments;
          let node = [...document.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === text);
          while (node && node !== document.body) {
            const more = [...node.querySelectorAll('[aria-label="More"]')];
            if (more.length === 1) return more[0];
            if (more.length > 1) return null;
            node = node.parentElement;
          }
          return null;
        """, text)
        if el:
            journey.Element(s, el[journey.ELEMENT]).click()
            # The sheet grows into place; rows are pressed once it stands.
            s.find("Edit text", timeout=10)
            time.sleep(0.5)
            return
        if time.time() >= end:
            raise WebDriverError(f"no options button on the task {text!r}")
        time.sleep(0.2)


def task_share(args, two):
    # Ann shares one task of hers with Bea, who chooses the list it goes into; a tick on either side shows on the other.
    a, b = two.a, two.b
    shared_setup(two)
    new_folder_with_list(b, "House", "Chores")
    open_list(a, "Family", "Groceries")
    add_task(a, "Buy stamps")
    task_more(a, "Buy stamps")
    press(a, "Share task")
    a.find("Share “Buy stamps”", role="dialog", timeout=10)
    press(a, "Can edit")
    a.type("E-mail address", BEA)
    press(a, "Send invitation")
    account.shows(a, "Invitation sent")
    time.sleep(0.5)
    page_shot(args, a, "sharing-task-dialog-en", other=b)
    a.keys(ESCAPE)
    # The share is the task's first history entry.
    task_more(a, "Buy stamps")
    press(a, "Details")
    a.find("Details", role="dialog", timeout=10)
    a.wait_for("return document.body.innerText.includes('· You · shared') || null")
    a.keys(ESCAPE)
    # Bea accepts from the banner and is asked where the task goes.
    press(b, "Shared")
    press(b, "Accept", timeout=30)
    b.find("Where to?", role="dialog", timeout=10)
    press(b, "Choose a list")
    press(b, "Chores · House")
    time.sleep(0.3)
    page_shot(args, b, "sharing-task-place-en", other=a)
    journey.in_dialog(b, "Where to?", "Join").click()
    account.shows(b, "You joined “Buy stamps”")
    open_list(b, "House", "Chores")
    b.find("Buy stamps", timeout=30)
    check(not b.has("Groceries"), "only the task came, not Ann's list")
    # Ann ticks it; it leaves Bea's open tasks without a restart. Bea opens it again; Ann sees it open.
    press(a, "Mark done")
    account.shows(b, "No open tasks here.", timeout=30)
    journey.gone(b, "Mark done", timeout=30)
    # The home screen's shared card counts it and stays where it is when held.
    press(b, "Home", timeout=10)
    card = b.find("Shared · 1 shared item", timeout=20)
    long_press(b, card)
    journey.alert_button(b, "OK").click()
    page_shot(args, b, "sharing-home-card-en", other=a)
    # Ann opens it again from her done tasks; her share dialog lists Bea.
    press(a, "Done (1)")
    press(a, "Mark not done")
    journey.gone(a, "Done (1)", timeout=10)
    open_task_share(a, "Buy stamps")
    a.wait_for(dialog_shows(BEA))
    a.keys(ESCAPE)
    # Bea deletes the shared task: it goes from her list into her trash, and she leaves its share.
    reopen_list(b, "House", "Chores")
    b.find("Buy stamps", timeout=30)
    task_more(b, "Buy stamps")
    press(b, "Delete task")
    account.shows(b, "Moved to the trash")
    b.find("Undo", timeout=10)
    page_shot(args, b, "sharing-task-deleted-en", other=a)
    journey.gone(b, "Buy stamps", timeout=30)
    # Ann keeps her task; Bea is gone from its share without a restart.
    a.find("Buy stamps", timeout=10)
    open_task_share(a, "Buy stamps")
    a.wait_for(dialog_shows(BEA, absent=True), timeout=30)
    check(a.has("Buy stamps"), "the owner's task stays")
    page_shot(args, a, "sharing-task-member-gone-en", other=b)
    a.keys(ESCAPE)


def dialog_shows(text, absent=False):
    """A script for wait_for: some open dialog shows `text` (or, with absent, a dialog is open and none does)."""
    has = "[...document.querySelectorAll('[role=dialog]')].some((d) => d.innerText.includes(%s))" % json.dumps(text)
    if absent:
        return "return document.querySelector('[role=dialog]') && !" + has + " || null"
    return "return " + has + " || null"


def reopen_list(s, folder, lst):
    """Like open_list, for a folder the side menu may still show unfolded with its lists."""
    journey.open_tab(s, "Folders")
    try:
        s.find(lst, timeout=3)
    except WebDriverError:
        press(s, folder)
        press(s, "Open here: " + folder)
    press(s, lst)


def open_task_share(s, text):
    """The share dialog of a task, whichever way its row reads (shared with others or not)."""
    task_more(s, text)
    row = "Shared task: people and invitations" if s.has("Shared task: people and invitations") else "Share task"
    press(s, row)
    s.find(f"Share “{text}”", role="dialog", timeout=10)


def event_document_script():
    """The stored document with a calendar entry of today whose time has passed, as an earlier
    version of the program left such entries; read at the next start."""
    return r"""
const [day, done] = [arguments[0], arguments[arguments.length - 1]];
const add = (raw) => {
  let doc = {};
  try { doc = (typeof raw === 'string' ? JSON.parse(raw) : raw) || {}; } catch (e) {}
  doc.journal = [...(doc.journal || []), { id: 'ev-party', folderId: 'calendar-events', text: 'Garden party', date: day,
    time: '00:01', createdAt: new Date().toISOString() }];
  localStorage.setItem('tallora.state.v1', JSON.stringify(doc));
  const del = indexedDB.deleteDatabase('tallora');
  del.onsuccess = del.onerror = () => done('deleted');
  del.onblocked = () => done('blocked');
};
const open = indexedDB.open('tallora', 1);
open.onerror = () => add(localStorage.getItem('tallora.state.v1'));
open.onsuccess = () => {
  const db = open.result;
  if (!db.objectStoreNames.contains('kv')) { db.close(); add(localStorage.getItem('tallora.state.v1')); return; }
  const get = db.transaction('kv').objectStore('kv').get('tallora.state.v1');
  get.onsuccess = () => { db.close(); add(get.result || localStorage.getItem('tallora.state.v1')); };
  get.onerror = () => { db.close(); add(localStorage.getItem('tallora.state.v1')); };
};
"""


def day_name(d):
    return f"{d.strftime('%A')} {d.month}/{d.day}/{d.year}"


def in_cell(s, cell, name, timeout=30):
    """The control named `name` inside the calendar's day cell `cell` (waits for it)."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const [cell, name] = arguments;
          const box = [...document.querySelectorAll('[role=gridcell]')].find((d) => d.getAttribute('aria-label') === cell);
          return box ? [...box.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label').startsWith(name)) || null : null;
        """, cell, name)
        if el:
            return journey.Element(s, el[journey.ELEMENT])
        if time.time() >= end:
            raise WebDriverError(f"no {name!r} in the day {cell!r}")
        time.sleep(0.2)


def open_entry(s, cell, name):
    """Presses the entry in its day cell until its sheet shows (a sync may redraw the month under the press)."""
    end = time.time() + 30
    while True:
        try:
            in_cell(s, cell, name).click()
            s.find("Reminder", role="dialog", timeout=5)
            return
        except WebDriverError:
            if time.time() > end:
                raise
            time.sleep(0.3)


def open_calendar(s):
    press(s, "Calendar")
    s.wait_for("return [...document.querySelectorAll('[role=heading]')].some((h) => h.innerText.trim() === 'Calendar') || null")


def event_share(args, two):
    # Ann shares a calendar entry of hers with Bea; it shows in Bea's calendar on its day, and Ann's edit reaches her.
    import datetime
    a, b = two.a, two.b
    today = datetime.date.today()
    sign_in(two.args, two.a_home, a, ANN, "Ann")
    sign_in(two.args, two.b_home, b, BEA, "Bea")
    a.execute_async(event_document_script(), today.isoformat())
    # A fresh start at the program's first page (the address still holds the used sign-in link).
    a.execute("location.href = '/'")
    time.sleep(0.5)
    account.wait_page(a)
    # The host hands the start's sign-in link over again; the page says it was used already.
    try:
        journey.alert_button(a, "OK", timeout=8).click()
    except WebDriverError:
        pass
    cell = day_name(today)
    open_calendar(a)
    # The calendar calls its entries reminders.
    open_entry(a, cell, "Garden party")
    journey.in_dialog(a, "Reminder", "Share").click()
    a.find("Share “Garden party”", role="dialog", timeout=10)
    press(a, "Can edit")
    a.type("E-mail address", BEA)
    press(a, "Send invitation")
    account.shows(a, "Invitation sent")
    a.keys(ESCAPE)
    accept_from_banner(b, "Garden party")
    open_calendar(b)
    in_cell(b, cell, "Garden party", timeout=30)
    page_shot(args, b, "sharing-event-member-en", other=a)
    # Ann changes the text; Bea's calendar shows the new one without a restart.
    open_entry(a, cell, "Garden party")
    journey.in_dialog(a, "Reminder", "Edit text").click()
    field = journey.in_dialog(a, "Reminder", "Edit text")
    field.clear()
    field.send_keys("Garden party at six")
    journey.in_dialog(a, "Reminder", "Save text").click()
    in_cell(b, cell, "Garden party at six", timeout=30)


def core_menu(s, core):
    """The core's own screen, then its options button (the screen header's, drawn last)."""
    journey.open_tab(s, "Drawers")
    press(s, core)
    s.wait_for(f"return [...document.querySelectorAll('[role=heading]')].some((h) => h.innerText.includes({core!r})) || null")
    time.sleep(0.3)
    journey_last(s, "More")
    s.find("Contents of the core", timeout=10)
    time.sleep(0.4)


def core_nested(args, two):
    # Ann shares a core holding a drawer with a folder; Bea gets the core, its drawer and the folder by the one invitation.
    a, b = two.a, two.b
    sign_in(two.args, two.a_home, a, ANN, "Ann")
    sign_in(two.args, two.b_home, b, BEA, "Bea")
    add_new(a, "New core")
    a.type("Short name", "Estate")
    a.click("Save")
    core_menu(a, "Estate")
    # The menu's row, drawn last (the drawers list has one of that name too).
    journey_last(a, "New drawer")
    a.type("Short name", "Rentals")
    a.click("Save")
    journey.open_tab(a, "Drawers")
    press(a, "Rentals")
    press(a, "New folder in this drawer")
    a.type("Short name", "Flat one")
    a.click("Save")
    time.sleep(0.4)
    core_menu(a, "Estate")
    press(a, "Share")
    a.find("Share “Estate”", role="dialog", timeout=10)
    press(a, "Can edit")
    a.type("E-mail address", BEA)
    press(a, "Send invitation")
    account.shows(a, "Invitation sent")
    a.keys(ESCAPE)
    accept_from_banner(b, "Estate")
    journey.open_tab(b, "Drawers")
    b.find("Estate", timeout=30)
    b.find("Rentals", timeout=60)
    press(b, "Rentals")
    b.find("Flat one", timeout=60)
    page_shot(args, b, "sharing-core-member-en", other=a)


SCENARIOS = {
    "member_leaves": (member_leaves, EN),
    "drawer_nested": (drawer_nested, EN),
    "hebrew_screens": (hebrew_screens, EN),
    # The countdown runs on the test build's clock, moved on by the journey.
    "reset_shared": (reset_shared, dict(EN, TALLORA_TEST_CLOCK=str(int(time.time() * 1000)))),
    "edit_live": (edit_live, EN),
    "viewer_refused": (viewer_refused, EN),
    "task_share": (task_share, EN),
    "event_share": (event_share, EN),
    "core_nested": (core_nested, EN),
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
        home.back_end = journey.start_back_end(home, args.tallora)
        two = None
        try:
            two = Two(args, home, started, env)
            try:
                run(args, two)
            except Exception:
                import traceback
                traceback.print_exc()
                page_shot(args, two.a, "sharing-" + args.scenario + "-failed-a", other=two.b)
                page_shot(args, two.b, "sharing-" + args.scenario + "-failed-b", other=two.a)
                raise
        finally:
            if two:
                two.close()
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
