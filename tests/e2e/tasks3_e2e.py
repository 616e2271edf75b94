"""End-to-end journeys of the card and list menus' place rows and of a purchase task's
supplier, in the real program, by clicks and keys only: a card pinned among the home
favourites and taken out of History, a starred list pinned from its own menu, a kit list
hidden in its folder, a single-card list folded into a list of its type, and the supplier
chosen for a task of a purchase list. English and Hebrew.
Usage: tasks3_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ELEMENT, Driver, Element, Home, ENTER, ESCAPE, SHIFT, WebDriverError  # noqa: E402
from checks import Failed, check, run_scenario, screenshot  # noqa: E402
import journey  # noqa: E402
import tasks_e2e as T  # noqa: E402

WORDS = {
    "en": {
        "instant": "Instant", "box": "Write anything down…", "more": "More", "home": "Home",
        "add_card": "Add a smart card", "client": "Client", "client_name": "Client name", "phone": "Phone", "save": "Save",
        "star": "Add to favourites", "pin": "Pin to the top", "unpin": "Unpin", "recent": "Recent", "history": "History",
        "remove_history": "Remove from history", "show_favs": "Show favourites", "all": "All",
        "add_new": "Add new", "ready": "Ready-made", "add_kit": "Add: Business", "short_name": "Short name",
        "marketing": "Marketing", "purchasing": "Purchasing", "hide_here": "Hide in this folder",
        "new_supplier": "New supplier", "supplier_name": "Supplier name", "task_box": "Write a task…",
        "task_supplier": "Supplier of this task", "no_supplier": "No supplier", "supplier_on_card": "Supplier: {}",
        "choose_supplier": "Choose a supplier", "cancel": "Cancel",
        "dana": "Dana Levi", "shop": "Shop", "acme": "Acme", "task": "Order paper", "task2": "Order ink",
        "new_list": "New list", "folder1": "Instant Folder (1)", "errands": "Errands",
    },
    "he": {
        "instant": "מיידי", "box": "לכתוב כל דבר…", "more": "עוד", "home": "בית",
        "add_card": "הוספת כרטיס חכם", "client": "לקוח", "client_name": "שם הלקוח", "phone": "טלפון", "save": "שמירה",
        "star": "הוספה למועדפים", "pin": "הצמדה למעלה", "unpin": "ביטול ההצמדה", "recent": "אחרונים", "history": "היסטוריה",
        "remove_history": "הסרה מההיסטוריה", "show_favs": "הצגת מועדפים", "all": "הכול",
        "add_new": "הוספת חדש", "ready": "מוכנים מראש", "add_kit": "הוספה: עסק", "short_name": "שם קצר",
        "marketing": "שיווק", "purchasing": "רכש", "hide_here": "הסתרה בתיקייה הזאת",
        "new_supplier": "ספק חדש", "supplier_name": "שם הספק", "task_box": "כתיבת משימה…",
        "task_supplier": "הספק של המשימה", "no_supplier": "ללא ספק", "supplier_on_card": "ספק: {}",
        "choose_supplier": "בחירת ספק", "cancel": "ביטול",
        "dana": "דנה לוי", "shop": "חנות", "acme": "אקמה", "task": "להזמין נייר", "task2": "להזמין דיו",
        "new_list": "רשימה חדשה", "folder1": "Instant Folder (1)", "errands": "סידורים",
    },
}


def until(s, what, script, *args, timeout=15):
    """Waits until the page's answer to `script` is true (the screen draws on its next frame)."""
    end = time.time() + timeout
    while True:
        value = s.execute(script, *args)
        if value:
            return value
        if time.time() >= end:
            raise Failed("timed out: " + what)
        time.sleep(0.1)


def press(s, name, timeout=10, **kw):
    """Clicks the control named `name`, again while a sheet sliding in still covers it."""
    end = time.time() + timeout
    # A row of a sheet still sliding in moves under the pointer: wait until it stands still.
    last = None
    # A row below the fold of a long sheet is scrolled to with the wheel first, as a user would.
    for _ in range(6):
        box = s.execute("""const e = arguments[0], r = e.getBoundingClientRect(), d = e.closest('[role=dialog]');
          const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          if (!d || (hit && e.contains(hit))) return null;
          const b = d.getBoundingClientRect();
          return [b.left + b.width / 2, b.top + b.height / 2];""", {ELEMENT: s.find(name, **kw).id})
        if not box:
            break
        s.wheel(box[0], box[1], 200)
        time.sleep(0.2)
    while True:
        r = s.find(name, **kw).rect()
        if r == last or time.time() >= end:
            break
        last = r
        time.sleep(0.1)
    while True:
        try:
            return s.click(name, **kw)
        except WebDriverError as e:
            if "intercepted" not in str(e) or time.time() >= end:
                raise
            time.sleep(0.1)


def press_any(s, name, timeout=10):
    """Clicks the first control named `name` that takes the click (a pane or sheet may cover others)."""
    end = time.time() + timeout
    while True:
        for el in s.find_all(name):
            try:
                el.click()
                return el
            except WebDriverError as e:
                if "intercepted" not in str(e) and "stale" not in str(e):
                    raise
        if time.time() >= end:
            raise Failed(f"nothing named {name!r} takes a click")
        time.sleep(0.1)


def until_gone(s, name, role=None, timeout=15):
    journey.gone(s, name, timeout=timeout, role=role)


def named(s, prefix):
    """The first visible element whose accessible name starts with `prefix`."""
    el = until(s, f"an element named {prefix!r}…", """const p = arguments[0];
      const e = [...document.querySelectorAll('[aria-label]')].find((x) => (x.getAttribute('aria-label') || '').startsWith(p) && x.getClientRects().length);
      return e || null;""", prefix)
    return Element(s, el[ELEMENT])


def inside(s, region, name):
    """The control named `name` inside `region` (another pane may show one of the same name)."""
    el = until(s, f"{name!r} inside the region", """const [r, n] = arguments;
      return [...r.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === n) || null;""", {ELEMENT: region.id}, name)
    return Element(s, el[ELEMENT])


def drawn(s, title):
    """Waits until the dialog titled `title` is fully drawn (its fade-in has ended), for a picture."""
    until(s, f"the dialog {title!r} drawn", """const d = [...document.querySelectorAll('[role=dialog],[role=alert],[role=alertdialog]')].find((e) => e.getAttribute('aria-label') === arguments[0] || (e.innerText || '').startsWith(arguments[0]));
      if (!d) return false;
      for (let e = d; e; e = e.parentElement) if (parseFloat(getComputedStyle(e).opacity) < 1) return false;
      return d.getBoundingClientRect().height > 0;""", title)


def in_sheet(s, title, name, timeout=10):
    """The row named `name` in the sheet (dialog) titled `title`."""
    return journey.in_dialog(s, title, name, timeout=timeout)


def start(args, home, started, lang):
    if lang == "en":
        return T.start(args, home, started)
    started.append(Driver(args.tallora, home, home.path("driver.log")))
    s = started[-1].session()
    T.wait_frame(s)
    # The start's own first save must land before the document is replaced; a second try covers a slow one.
    for attempt in range(3):
        try:
            until(s, "the first save", "return !!localStorage.getItem('tallora.state.v1')", timeout=5 + attempt * 5)
        except Failed:
            pass
        try:
            s.execute_async(T.HEBREW_DOCUMENT)
            s.execute("location.reload()")
            s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null", timeout=10)
            break
        except (WebDriverError, Failed):
            if attempt == 2:
                raise
    journey.start_as_guest(s, lang="he")
    return s


def options_above_tasks(s, more, row):
    """The screen header's options button: the lowest one named `more` above the task cards."""
    def pick():
        els = s.find_all(more)
        first = s.execute("const c = document.querySelector('[data-task-card]'); return c ? c.getBoundingClientRect().top : 1e9")
        above = [(e.rect()["y"], e) for e in els]
        above = [x for x in above if x[0] < first]
        return max(above, key=lambda x: x[0])[1] if above else None
    end = time.time() + 10
    while True:
        el = pick()
        if el:
            el.click()
            return s.find(row)
        if time.time() >= end:
            raise Failed(f"no options button {more!r}")
        time.sleep(0.1)


def task_more(s, index, more):
    """The options button of the index-th task card."""
    until(s, "a task card", "return !!document.querySelector('[data-task-card]')")
    first = s.execute("return document.querySelector('[data-task-card]').getBoundingClientRect().top")
    below = sorted([(e.rect()["y"], e) for e in s.find_all(more) if e.rect()["y"] >= first - 2], key=lambda x: x[0])
    below[index][1].click()


def open_inbox(s, w):
    s.find(w["instant"])
    T.click_any(s, w["instant"])
    journey.close_inbox_intro(s)
    s.find(w["box"])


def client_card(s, w):
    """A client card in the inbox, made from the list menu."""
    options_above_tasks(s, w["more"], w["add_card"])
    s.click(w["add_card"])
    s.click(w["client"])
    s.type(w["client_name"], w["dana"])
    s.type(w["phone"], "050-1234567")
    s.click(w["save"])
    s.find(w["more"] + ": " + w["dana"])


def fav_filter_all(s, w):
    named(s, w["show_favs"] + ": ").click()
    in_sheet(s, w["show_favs"], w["all"]).click()
    until_gone(s, w["show_favs"], role="dialog")


def card_menu_rows(args, home, started, lang="en"):
    w = WORDS[lang]
    s = start(args, home, started, lang)
    open_inbox(s, w)
    client_card(s, w)
    # Starred from its own menu, the card is among the home favourites.
    s.click(w["more"] + ": " + w["dana"])
    s.click(w["star"])
    s.click(w["home"], role="button")
    fav_filter_all(s, w)
    # The list's pane shows the card too: its menu there has no pin, so the home column's card is pressed.
    home_column = s.find(w["home"], role="navigation")
    inside(s, home_column, w["more"] + ": " + w["dana"]).click()
    in_sheet(s, w["dana"], w["pin"])
    drawn(s, w["dana"])
    screenshot(args, "tasks3-cardmenu-home-" + lang)
    in_sheet(s, w["dana"], w["pin"]).click()
    until_gone(s, w["dana"], role="dialog")
    inside(s, home_column, w["more"] + ": " + w["dana"]).click()
    check(in_sheet(s, w["dana"], w["unpin"]) is not None, "the card is pinned: its menu offers to unpin")
    s.keys(ESCAPE)
    until_gone(s, w["dana"], role="dialog")
    # Opened, the card is in History; its menu there takes it out again.
    s.click(w["dana"])
    s.find(w["task_box"])
    s.click(w["recent"])
    history = s.find(w["history"], role="list")
    until(s, "the card in History", "return arguments[0].innerText.includes(arguments[1])", {ELEMENT: history.id}, w["dana"])
    inside(s, history, w["more"] + ": " + w["dana"]).click()
    in_sheet(s, w["dana"], w["remove_history"])
    drawn(s, w["dana"])
    screenshot(args, "tasks3-cardmenu-history-" + lang)
    in_sheet(s, w["dana"], w["remove_history"]).click()
    until(s, "the card left History", """const l = [...document.querySelectorAll('[role=list]')].find((e) => e.getAttribute('aria-label') === arguments[0]);
      return l && !l.innerText.includes(arguments[1]);""", w["history"], w["dana"])


def list_home_pin(args, home, started, lang="en"):
    """A starred list in no folder is pinned among the favourites from its own screen's menu."""
    w = WORDS[lang]
    s = start(args, home, started, lang)
    s.click(w["add_new"])
    s.click(w["new_list"])
    s.type(w["short_name"], w["errands"])
    journey.in_dialog(s, w["new_list"], w["save"]).click()
    until_gone(s, w["new_list"], role="dialog")
    s.click(w["folder1"])
    s.click(w["more"] + ": " + w["errands"])
    s.click(w["star"])
    until_gone(s, w["star"])
    T.click_any(s, w["errands"])
    s.find(w["task_box"])
    options_above_tasks(s, w["more"], w["pin"])
    screenshot(args, "tasks3-listmenu-pin-" + lang)
    s.click(w["pin"])
    until_gone(s, w["pin"])
    options_above_tasks(s, w["more"], w["unpin"])
    check(not s.has("Pin in this folder"), "no folder pin for a list in no folder")


def kit_supplier(args, home, started, lang="en"):
    w = WORDS[lang]
    s = start(args, home, started, lang)
    # A ready-made business folder brings its lists; one of them is hidden in it from its menu.
    s.click(w["add_new"])
    s.click(w["ready"])
    s.click(w["add_kit"])
    s.type(w["short_name"], w["shop"])
    s.keys(ENTER)
    until_gone(s, w["short_name"])
    folder = until(s, "the kit's folder", """const w = arguments[0];
      return [...document.querySelectorAll('[aria-label]')].find((e) => (e.getAttribute('aria-label') || '').includes(w)
        && !(e.getAttribute('aria-label') || '').includes(':') && e.getClientRects().length) || null;""", w["shop"])
    Element(s, folder[ELEMENT]).click()
    s.find(w["more"] + ": " + w["marketing"])
    press(s, w["more"] + ": " + w["marketing"])
    s.find(w["hide_here"])
    screenshot(args, "tasks3-kit-hide-" + lang)
    press(s, w["hide_here"])
    until_gone(s, w["more"] + ": " + w["marketing"])
    check(s.has(w["more"] + ": " + w["purchasing"]), "the folder's other lists stay")
    # In its purchase list a supplier card, then a task that names it.
    T.click_any(s, w["purchasing"])
    s.click(w["new_supplier"])
    s.type(w["supplier_name"], w["acme"])
    s.click(w["save"])
    s.find(w["more"] + ": " + w["acme"])
    s.type(w["task_box"], w["task"])
    s.keys((SHIFT, ENTER))
    until(s, "the task is listed", "return [...document.querySelectorAll('[data-task-press]')].some((e) => e.getAttribute('aria-label') === arguments[0])", w["task"])
    task_more(s, 0, w["more"])
    press(s, w["task_supplier"])
    s.find(w["no_supplier"])
    drawn(s, w["more"])
    screenshot(args, "tasks3-supplier-choice-" + lang)
    in_sheet(s, w["more"], w["acme"]).click()
    until(s, "the card names its supplier", "return document.body.innerText.includes(arguments[0])", w["supplier_on_card"].format(w["acme"]))
    screenshot(args, "tasks3-supplier-card-" + lang)
    # The edit bar offers the same choice; "No supplier" takes it away.
    T.double_click(s, s.find(w["task"]))
    edit = until(s, "the edit area", "return document.querySelector('[data-task-edit]')")
    edit = Element(s, edit[ELEMENT])
    inside(s, edit, w["choose_supplier"]).click()
    inside(s, edit, w["no_supplier"]).click()
    s.find_all(w["cancel"])[-1].click()
    until(s, "the supplier line is gone", "return !document.body.innerText.includes(arguments[0])", w["supplier_on_card"].format(w["acme"]))
    # The writing bar names the supplier before the task is written.
    press(s, w["choose_supplier"])
    inside(s, s.find(w["choose_supplier"], role="group"), w["acme"]).click()
    s.find(w["supplier_on_card"].format(w["acme"]))
    s.type(w["task_box"], w["task2"])
    s.keys((SHIFT, ENTER))
    until(s, "the new task names its supplier", """const [title, line] = arguments;
      const c = [...document.querySelectorAll('[data-task-card]')].find((e) => e.querySelector('[data-task-press]')?.getAttribute('aria-label') === title);
      return c && c.innerText.includes(line);""", w["task2"], w["supplier_on_card"].format(w["acme"]))
    screenshot(args, "tasks3-supplier-bar-" + lang)


# A list of one client card, as older data holds it, beside a clients list, both in one folder.
SINGLE_DOCUMENT = r"""
const done = arguments[arguments.length - 1];
const t0 = '2026-03-01T09:00:00.000Z';
const doc = {
  settings: { language: 'en' },
  categories: [
    { id: 'solo', defaultKey: 'newClient', icon: 'id-card', order: 1, onHome: false, createdAt: t0 },
    { id: 'cl', name: 'Studio clients', defaultKey: 'clients', icon: 'id-card', order: 2, onHome: false, createdAt: t0 },
  ],
  folders: [{ id: 'noa', categoryId: 'solo', name: 'Noa Bar', order: 0, client: { name: 'Noa Bar' }, createdAt: t0 }],
  groups: [{ id: 'work', name: '', suffix: 'Work', builtinKey: 'mine', order: 0, listIds: ['solo', 'cl'], createdAt: t0 }],
  tasks: [{ id: 'call', categoryId: 'solo', folderId: 'noa', text: 'Call Noa', order: 0, important: false, done: false, createdAt: t0 }],
};
const del = indexedDB.deleteDatabase('tallora');
localStorage.setItem('tallora.state.v1', JSON.stringify(doc));
del.onsuccess = del.onerror = () => done('deleted');
del.onblocked = () => done('blocked');
"""


def single_into_list(args, home, started):
    started.append(Driver(args.tallora, home, home.path("driver.log")))
    s = started[-1].session()
    T.wait_frame(s)
    for attempt in range(3):
        try:
            until(s, "the first save", "return !!localStorage.getItem('tallora.state.v1')", timeout=5 + attempt * 5)
        except Failed:
            pass
        try:
            s.execute_async(SINGLE_DOCUMENT)
            s.execute("location.reload()")
            T.wait_frame(s)
            break
        except (WebDriverError, Failed):
            if attempt == 2:
                raise
    journey.start_as_guest(s)
    # The placement offer for the lone card comes first (this journey moves the card from the list's
    # menu instead); the bookkeeping offer waits behind it.
    journey.in_dialog(s, "Put the card in a list", "Another time", timeout=15).click()
    until_gone(s, "Put the card in a list", role="dialog")
    journey.decline_first_offers(s)
    s.click("Work")
    s.find("More: Noa Bar")
    press_any(s, "More: Noa Bar")
    press(s, "Move into a Clients list")
    s.find("Studio clients · Work")
    screenshot(args, "tasks3-single-targets-en")
    press(s, "Studio clients · Work")
    journey.alert_button(s, "Move")
    drawn(s, "Move “Noa Bar” into Studio clients?")
    screenshot(args, "tasks3-single-confirm-en")
    journey.alert_button(s, "Move").click()
    until_gone(s, "More: Noa Bar")
    T.click_any(s, "Studio clients")
    s.find("More: Noa Bar")
    s.click("Noa Bar")
    until(s, "the card's task came along", "return document.body.innerText.includes('Call Noa')")


def supplier_details(args, home, started):
    """A bookkeeping core's supplier card: its menu opens the supplier's bookkeeping details."""
    s = start(args, home, started, "en")
    s.click("Add new")
    s.click("Ready-made")
    press(s, "Add: Bookkeeping core")
    s.find("New bookkeeping core")
    s.type("Business name (optional)", "Fern Studio")
    press(s, "Create")
    # The setup pages follow; this journey leaves them for later.
    until(s, "the first setup page", "return document.body.innerText.includes('Step 1 of')")
    # Escape, pressed again when the first press came before the page took the keys.
    for attempt in range(3):
        s.keys(ESCAPE)
        try:
            until(s, "the setup closed", "return !document.body.innerText.includes('Step 1 of')", timeout=8)
            break
        except Failed:
            if attempt == 2:
                raise
    # Found by search, the suppliers list opens on its own screen with its cards and their menus.
    s.click("Search")
    s.type("Search lists, cards, tasks\u2026", "Suppliers")
    s.find("Suppliers", role="listitem").click()
    s.find("More: General supplier")
    check(not s.has("Write a task\u2026"), "a bookkeeping suppliers list takes no tasks written by hand")
    press_any(s, "More: General supplier")
    s.find("Supplier details")
    drawn(s, "General supplier")
    screenshot(args, "tasks3-supplier-details-row-en")
    press(s, "Supplier details")
    s.find("Business number")
    check(s.has("Suppliers", role="dialog"), "the suppliers sheet is open")
    s.type("Business number", "514000111")
    s.click("Save")
    until(s, "the details saved", "return !document.body.innerText.includes('More fields')")
    screenshot(args, "tasks3-supplier-details-en")
    s.click("Details: General supplier")
    check(s.find("Business number").prop("value") == "514000111", "the supplier keeps its business number")


def hebrew(args, home, started):
    card_menu_rows(args, home, started, "he")


def hebrew_supplier(args, home, started):
    kit_supplier(args, home, started, "he")


# The calendar's "Recurring reminder list": the new-list dialog in recurring mode, then its repetition.
CALENDAR_WORDS = {
    "en": {
        "calendar": "Calendar", "day": "What is on 3/12/2026", "add": "Add", "recurring_list": "Recurring reminder list",
        "dialog": "New recurring reminder list", "short_name": "Short name", "save": "Save",
        "too_many": "A name has at most 5 words.", "schedule": "Reminder schedule", "cell": "^Reminder tasks: \\d+$",
        "home": "Home", "lists": "Lists", "rules": "Recurring reminder lists", "name": "Morning round",
    },
    "he": {
        "calendar": "לוח שנה", "day": "מה יש ב־12.3.2026", "add": "הוספה",
        "recurring_list": "רשימת תזכורות חוזרת",
        "dialog": "רשימת תזכורות חוזרת חדשה",
        "short_name": "שם קצר", "save": "שמירה",
        "too_many": "שם יכול להכיל עד 5 מילים.",
        "schedule": "לוח זמנים של תזכורת",
        "cell": "^משימות תזכורת: \\d+$", "home": "בית", "lists": "רשימות",
        "rules": "רשימות תזכורות חוזרות", "name": "סבב בוקר",
    },
}


def in_any_dialog(s, name, timeout=10):
    """The control named `name` in the topmost dialog that holds one."""
    el = until(s, f"{name!r} in a dialog", """const n = arguments[0];
      const boxes = [...document.querySelectorAll('[role=dialog]')].reverse();
      for (const b of boxes) {
        const e = [...b.querySelectorAll('[aria-label]')].find((x) => x.getAttribute('aria-label') === n && x.getClientRects().length);
        if (e) return e;
      }
      return null;""", name, timeout=timeout)
    return Element(s, el[ELEMENT])


def settled(s, el, timeout=10):
    """Waits until `el` stands still on screen (a sheet sliding in has arrived), for a picture."""
    end = time.time() + timeout
    last = None
    while True:
        r = s.execute("const b = arguments[0].getBoundingClientRect(); return [b.x, b.y, b.width, b.height, innerHeight];", {ELEMENT: el.id})
        if r == last and r[2] > 0 and 0 <= r[1] < r[4]:
            time.sleep(0.2)
            return
        if time.time() >= end:
            raise Failed(f"still moving: {r}")
        last = r
        time.sleep(0.15)


def painted(s, frames=10):
    """Lets the window paint a few frames (the screen picture lags the page behind a fresh sheet)."""
    s.execute_async("""const done = arguments[arguments.length - 1]; let n = arguments[0];
      const step = () => (--n <= 0 ? done(true) : requestAnimationFrame(step)); requestAnimationFrame(step);""", frames)


def calendar_recurring_list(args, home, started, lang="en"):
    """From a calendar day, a recurring reminder list made by its name dialog and repetition, then seen on the recurring screen."""
    import reminders_e2e as R
    w = CALENDAR_WORDS[lang]
    s = start(args, home, started, lang)
    s.click(w["calendar"], role="button")
    s.wait_for(f"return [...document.querySelectorAll('[role=heading]')].some((h) => h.innerText.trim() === {w['calendar']!r}) || null")
    press(s, w["day"])
    in_any_dialog(s, w["add"]).click()
    in_any_dialog(s, w["recurring_list"]).click()
    # The new-list dialog in recurring mode: the name rule holds before anything is made.
    s.find(w["dialog"], role="dialog")
    box = in_sheet(s, w["dialog"], w["short_name"])
    box.click()
    box.send_keys("a b c d e f")
    until(s, "the word rule", "return arguments[0] === '' ? false : document.body.innerText.includes(arguments[0])", w["too_many"])
    check(in_sheet(s, w["dialog"], w["save"]).attr("aria-disabled") == "true" or in_sheet(s, w["dialog"], w["save"]).attr("disabled") is not None,
          "a name over the word rule cannot be saved")
    box.clear()
    box.send_keys(w["name"])
    until(s, "the rule text gone", "return !document.body.innerText.includes(arguments[0])", w["too_many"])
    drawn(s, w["dialog"])
    screenshot(args, f"tasks3-recurring-name-{lang}")
    in_sheet(s, w["dialog"], w["save"]).click()
    # Its repetition follows at once; every day is the first choice.
    s.find(w["schedule"], role="dialog", timeout=15)
    drawn(s, w["schedule"])
    settled(s, in_sheet(s, w["schedule"], w["save"]))
    painted(s)
    screenshot(args, f"tasks3-recurring-schedule-{lang}")
    in_sheet(s, w["schedule"], w["save"]).click()
    until_gone(s, w["schedule"], role="dialog")
    check(not s.has(w["dialog"], role="dialog"), "the name dialog is closed")
    R.open_cell(s, w["cell"], w["home"])
    s.wait_for(f"return [...document.querySelectorAll('[role=heading]')].some((h) => h.innerText.trim() === {w['rules']!r}) || null")
    s.click(w["lists"], role="tab")
    until(s, "the new list's card", "return document.body.innerText.includes(arguments[0]) && document.body.innerText.includes(arguments[1])",
          w["name"], w["recurring_list"])
    screenshot(args, f"tasks3-recurring-screen-{lang}")


def hebrew_calendar_recurring(args, home, started):
    calendar_recurring_list(args, home, started, "he")


SCENARIOS = {
    "card_menu_rows": card_menu_rows,
    "list_home_pin": list_home_pin,
    "kit_supplier": kit_supplier,
    "single_into_list": single_into_list,
    "supplier_details": supplier_details,
    "hebrew_card_menu": hebrew,
    "hebrew_supplier": hebrew_supplier,
    "calendar_recurring_list": calendar_recurring_list,
    "hebrew_calendar_recurring": hebrew_calendar_recurring,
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
    home.env.update({"LANGUAGE": "en", "LANG": "en_US.UTF-8", "TALLORA_TEST_CLOCK": T.CLOCK})

    def body(started):
        home.back_end = journey.start_back_end(home, args.tallora)
        try:
            SCENARIOS[args.scenario](args, home, started)
        except Exception:
            # A failing journey leaves a picture of the window.
            screenshot(args, "tasks3-failed-" + args.scenario)
            raise
        finally:
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
