"""End-to-end journeys of the organizer's places (home, tabs, drawers, folders,
favourites, history, search, archive, trash, ready-made) in the real program under
Xvfb, driven through WebKitWebDriver by clicks and keys only.
Usage: places_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, screenshot  # noqa: E402
from webdriver import ELEMENT, Element  # noqa: E402

import journey  # noqa: E402

ENTER = "\ue007"
ESCAPE = "\ue00c"
NAME_FIELD = "Short name"
SEARCH_FIELD = "Search lists, cards, tasks…"
OPEN_ARCHIVE = "Open the archive"
HISTORY = "Recent"


def close(args, s):
    """Ends the session; a failing journey leaves a picture of the window first."""
    if sys.exc_info()[0] is not None:
        screenshot(args, "places-failed-" + str(int(time.time())))
    s.close()


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && !!document.documentElement.getAttribute('dir')"
               " && document.getElementById('root').childElementCount > 0")


def enter(s):
    """Past the account gate as a guest, by clicks, when the program shows one."""
    wait_page(s)
    if not journey:
        return
    end = time.time() + 30
    while time.time() < end and not s.has(journey.START_AS_GUEST) and not s.has("Add new"):
        time.sleep(0.2)
    if s.has(journey.START_AS_GUEST):
        journey.start_as_guest(s)


def set_inner_width(s, width):
    for _ in range(4):
        inner = s.execute("return window.innerWidth")
        if inner == width:
            return
        rect = s.window_rect()
        s.set_window_rect(rect["width"] + (width - inner), max(rect["height"], 800))
        time.sleep(0.3)


def pause(t=0.6):
    time.sleep(t)


def name_it(s, text, field=NAME_FIELD):
    """Types a name into the dialog that just opened and confirms with Enter."""
    s.type(field, text)
    s.keys(ENTER)
    pause()


def click_in_pane(s, name):
    """The pane's card of that name (the side menu may show one of the same name first)."""
    hits = s.find_all(name)
    check(hits, f"no element named {name!r}")
    hits[-1].click()
    pause()


def menu(s, row, opener="Add new"):
    s.click(opener)
    pause(0.4)
    s.click(row)
    pause()


def shown_mark(s):
    """The accessible name of the tree card marked as the item on show."""
    return s.execute("const e = document.querySelector('[role=tree] [aria-current=page]'); return e && e.getAttribute('aria-label')")


def build_drawer_folder_lists(s):
    """From home: a drawer, a folder in it and two lists in the folder."""
    menu(s, "New drawer")
    name_it(s, "Work")
    s.click("Work")  # the drawer's card in the side menu opens it in the pane
    pause()
    s.click("New folder in this drawer")
    pause()
    name_it(s, "Alpha")
    click_in_pane(s, "Alpha")
    for name in ("Milk", "Bread"):
        s.click("New list in this folder")
        pause()
        name_it(s, name)
    check(s.has("Milk") and s.has("Bread"), "both lists are in the folder")


def journey_favourites(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        build_drawer_folder_lists(s)
        s.click("More: Milk")
        pause(0.4)
        s.click("Add to favourites")
        pause()
        s.click("Close")  # the side menu shows home again instead of the folder
        pause()
        favs = s.wait_for("const e = document.querySelector('[role=list][aria-label=Favourites]'); return e && e.innerText")
        check("Milk" in favs and "Bread" not in favs, f"home favourites show the starred list: {favs!r}")
        screenshot(args, "places-home-favourites")
        fav = s.execute("return document.querySelector('[role=list][aria-label=Favourites] [aria-label=Milk]')")
        check(fav is not None, "the favourite is a card")
        s.click("Milk")
        pause()
        got = s.wait_for("return location.pathname.startsWith('/category/') || document.querySelector('[role=tree] [aria-current=page]') ? 'ok' : null")
        check(got == "ok", "the list opened")
        check(shown_mark(s) == "Milk", f"the tree marks the opened list, got {shown_mark(s)!r}")
        screenshot(args, "places-tree-marked")
    finally:
        close(args, s)


def journey_move_archive_trash(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        build_drawer_folder_lists(s)
        s.click("Close")
        pause()
        menu(s, "New drawer")
        name_it(s, "Home drawer")
        s.click("Open here: Work")
        pause()
        # A real drag in the side menu: the folder's tree card onto the other drawer's.
        folder = s.find("Alpha")
        target = s.find("Home drawer")
        s.drag(folder, target)
        pause(1)
        check(not s.has("Open here: Work") and not s.has("Close here: Work"), "the first drawer is empty after the drag")
        s.click("Home drawer")
        pause()
        check(s.has("More: Alpha"), "the folder is in the other drawer")
        # Archive the folder from its menu, find it in the archive and restore it.
        s.click("More: Alpha")
        pause(0.4)
        s.click("Archive")
        pause()
        check(not s.has("Alpha"), "the archived folder is hidden")
        s.click(OPEN_ARCHIVE)
        pause()
        check(s.has("Restore: Alpha"), "the folder is in the archive")
        s.click("Restore: Alpha")
        pause()
        check(not s.has("Restore: Alpha"), "the folder left the archive")
        # Trash a list and restore it from the trash.
        s.click("Close")
        pause()
        s.click("Open here: Home drawer")
        pause()
        s.click("Alpha")
        pause()
        s.click("More: Bread")
        pause(0.4)
        s.click("Delete")
        pause(0.6)
        s.click("Delete")  # the question's confirming button
        pause()
        check(not s.has("More: Bread"), "the list left the folder")
        s.click(OPEN_ARCHIVE)
        pause()
        s.click("Trash")
        pause()
        check(s.has("Restore: Bread"), "the list is in the trash")
        s.click("Restore: Bread")
        pause()
        s.click("OK")
        pause()
        check(not s.has("Restore: Bread"), "the trash is empty again")
        click_in_pane(s, "Alpha") if not s.has("Close") else None
        check(s.has("More: Bread"), "the list is back in its folder")
        screenshot(args, "places-after-restore")
    finally:
        close(args, s)


def journey_search_history(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        build_drawer_folder_lists(s)
        s.click("All tasks of the folder")
        pause()
        s.click("New task in the folder")
        pause(0.4)
        s.type("Write a task\u2026", "Buy oat milk")
        s.keys(ENTER)
        pause()
        s.click("Search")
        pause()
        s.type(SEARCH_FIELD, "oat")
        pause()
        hit = s.find("Buy oat milk", role="listitem")
        hit.click()
        pause()
        got = s.wait_for("return location.search.includes('task=') || document.querySelector('[role=tree] [aria-current=page]') ? 'ok' : null")
        check(got == "ok", "the hit opened")
        check(shown_mark(s) == "Milk", f"the task's list is on show, got {shown_mark(s)!r}")
        s.click(HISTORY)
        pause()
        text = s.wait_for("const e = document.querySelector('[role=list][aria-label=History]'); return e && e.innerText")
        for name in ("Alpha", "Milk", "Buy oat milk"):
            check(name in text, f"History lists {name}: {text!r}")
        screenshot(args, "places-history")
    finally:
        close(args, s)


def journey_ready_kit(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        menu(s, "Ready-made")
        kit = s.find("Add: Home")
        kit.click()
        pause()
        name_it(s, "Family")
        check(s.has("Family"), "the kit's folder is there")
        s.click("Family")
        pause()
        text = s.text()
        for name in ("Shopping", "General"):
            check(name in text, f"the kit's list {name} appears")
        screenshot(args, "places-ready-kit")
    finally:
        close(args, s)


CARDS = """
  // Each named card on the side menu's cards (not its tree) or, with pane set, in the pane.
  const [names, pane] = arguments;
  const nav = document.querySelector('[role=navigation]');
  const inMenu = (e) => nav && nav.contains(e) && !e.closest('[role=tree]');
  const ok = (e) => e.getBoundingClientRect().width > 0 && (pane ? !(nav && nav.contains(e)) : inMenu(e));
  return names.map((n) => [...document.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === n && ok(e)) || null);"""


def order_of(s, names, pane=False):
    """`names` sorted by where their cards stand, top first (the side menu's cards, or the pane's)."""
    found = s.execute(CARDS, names, pane)
    check(all(e is not None for e in found), f"all of {names} on screen: {found}")
    tops = [Element(s, e[ELEMENT]).rect()["y"] for e in found]
    return [n for _, n in sorted(zip(tops, names))]


def card(s, name, pane=False):
    """The card named `name` in the side menu's cards or in the pane, as order_of sees it."""
    el = s.execute(CARDS, [name], pane)[0]
    if el is None:
        seen = s.execute("const n = document.querySelector('[role=navigation]'); return n ? [...n.querySelectorAll('[aria-label]')]"
                         ".filter((e) => !e.closest('[role=tree]')).map((e) => e.getAttribute('aria-label')) : []")
        check(False, f"no card {name!r} {'in the pane' if pane else 'in the side menu'}; the side menu has {seen}")
    return Element(s, el[ELEMENT])


def swap_by_drag(s, names, pane=False):
    """Drags the lower of two cards into the upper half of the other: their order turns round."""
    upper, lower = order_of(s, names, pane)
    drop_above(s, card(s, lower, pane), card(s, upper, pane))
    check(order_of(s, names, pane) == [lower, upper], f"{lower} now above {upper}: {order_of(s, names, pane)}")


def tree_card(s, name):
    el = s.execute("return [...document.querySelectorAll('[role=tree] [aria-label]')].find((e) => e.getAttribute('aria-label') === arguments[0]"
                   " && e.getBoundingClientRect().width > 0) || null", name)
    check(el is not None, f"no card {name!r} in the side menu's tree")
    return Element(s, el[ELEMENT])


def drop_above(s, source, target):
    """A real drag of `source` into the upper half of `target`."""
    s.drag(source, target, dy=-int(target.rect()["height"] / 4))
    pause(1)


def journey_drags(args, home, driver):
    """Arranging by real drags: the lists of a folder in the pane, and the drawers on their tab."""
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        build_drawer_folder_lists(s)
        swap_by_drag(s, ["Milk", "Bread"], pane=True)
        s.click("Close")
        pause()
        menu(s, "New drawer")
        name_it(s, "Shelf")
        s.find_all("Drawers")[0].click()
        pause()
        swap_by_drag(s, ["Work", "Shelf"])
        screenshot(args, "places-drags-drawers")
    finally:
        close(args, s)


def close_menu_focus(s):
    """The side menu's own "Close": it shows the tab's cards again instead of an opened item."""
    for _ in range(3):
        own = s.execute("const n = document.querySelector('[role=navigation]'); return n && [...n.querySelectorAll('[aria-label=Close]')]"
                        ".find((e) => e.getBoundingClientRect().width > 0) || null")
        if not own:
            return
        Element(s, own[ELEMENT]).click()
        pause()


def star(s, name):
    s.click("More: " + name)
    pause(0.4)
    s.click("Add to favourites")
    pause()


def home_favourites(s):
    return s.execute("return [...document.querySelectorAll('[role=list][aria-label=Favourites] [aria-label]')]"
                     ".map((e) => e.getAttribute('aria-label'))")


def journey_drags_more(args, home, driver):
    """Folders arranged on their tab; a list dragged from an open folder onto another folder's card
    moves there; favourites arranged on home; a folder dropped on a drawer there moves into it."""
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        for name in ("Milk", "Bread"):
            menu(s, "New list")
            s.type("Short name", name)
            journey.in_dialog(s, "New list", "Save").click()
            journey.gone(s, "New list", role="dialog")
        for folder, lst in (("Alpha", "Milk"), ("Beta", "Bread")):
            menu(s, "New folder")
            journey.in_dialog(s, "New folder", lst).click()
            name_it(s, folder)
        s.find_all("Folders")[0].click()
        pause()
        screenshot(args, "places-drags-folders-tab")
        swap_by_drag(s, ["Alpha", "Beta"])
        # Milk from Alpha (open in the pane) onto Beta's card in the side menu's tree.
        card(s, "Alpha").click()
        pause()
        s.drag(card(s, "Milk", pane=True), tree_card(s, "Beta"))
        pause(1)
        check(not s.has("More: Milk"), "Milk left Alpha")
        tree_card(s, "Beta").click()
        pause()
        check(s.has("More: Milk") and s.has("More: Bread"), "Milk is in Beta beside Bread")
        # Favourites: both folders, arranged on home.
        close_menu_focus(s)
        star(s, "Alpha")
        star(s, "Beta")
        s.find_all("Home")[0].click()
        pause()
        close_menu_focus(s)
        s.click("Show favourites: Lists")
        pause(0.4)
        journey.in_dialog(s, "Show favourites", "All").click()
        pause()
        favs = [n for n in home_favourites(s) if n in ("Alpha", "Beta")]
        check(sorted(favs) == ["Alpha", "Beta"], f"both folders on home: {home_favourites(s)}")
        drop_above(s, card(s, favs[1]), card(s, favs[0]))
        after = [n for n in home_favourites(s) if n in ("Alpha", "Beta")]
        check(after == [favs[1], favs[0]], f"the favourites rearranged: {after} after {favs}")
        screenshot(args, "places-drags-home")
        # A starred drawer on home takes the folder dragged onto it.
        menu(s, "New drawer")
        name_it(s, "Shelf")
        close_menu_focus(s)
        s.find_all("Drawers")[0].click()
        pause()
        close_menu_focus(s)
        star(s, "Shelf")
        s.find_all("Home")[0].click()
        pause()
        close_menu_focus(s)
        s.drag(card(s, "Alpha"), card(s, "Shelf"))
        pause(1)
        s.find_all("Drawers")[0].click()
        pause()
        close_menu_focus(s)
        count = s.execute("const e = [...document.querySelectorAll('[aria-label]')].find((x) => x.getAttribute('aria-label') === 'Shelf'"
                          " && !x.closest('[role=tree]')); return e && e.innerText")
        check(count and "1 folder" in count, f"the drawer holds the folder dropped on it: {count!r}")
    finally:
        close(args, s)


def journey_tree_folder_row(args, home, driver):
    """A list dropped on an open folder's own list in the side menu's tree lands in that folder:
    the folder's whole row takes the drop, not only its card."""
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        for name in ("Milk", "Bread"):
            menu(s, "New list")
            s.type("Short name", name)
            journey.in_dialog(s, "New list", "Save").click()
            journey.gone(s, "New list", role="dialog")
        for folder, lst in (("Alpha", "Milk"), ("Beta", "Bread")):
            menu(s, "New folder")
            journey.in_dialog(s, "New folder", lst).click()
            name_it(s, folder)
        s.find_all("Folders")[0].click()
        pause()
        s.click("Open here: Beta")
        pause()
        card(s, "Alpha").click()
        pause()
        bread = tree_card(s, "Bread")
        s.drag(card(s, "Milk", pane=True), bread)
        pause(1)
        check(not s.has("More: Milk"), "Milk left Alpha")
        screenshot(args, "places-tree-row-drop")
        tree_card(s, "Beta").click()
        pause()
        check(s.has("More: Milk") and s.has("More: Bread"), "Milk is in Beta beside Bread")
    finally:
        close(args, s)


def screen_more(s, label="More"):
    """The options button of the screen on show (the shell's own "More" comes first)."""
    hits = [e for e in s.find_all(label) if e.rect()["width"] > 0]
    check(hits, "a More button on screen")
    hits[-1].click()
    pause()


ACCT_TEXTS = {
    "en": {"core": "Bookkeeping 2026", "kind": "Bookkeeping core", "books": "Books Manager 2026", "setup": "Business details",
           "prompt": "Complete the business details", "open": "Open bookkeeping", "hidden": "Hidden items",
           "add_folder": "New folder in this drawer", "more": "More"},
    # Switched in the settings, the core's name follows the language.
    "he": {"core": "הנהלת חשבונות 2026", "kind": "ליבת הנהלת חשבונות", "books": None, "setup": "פרטי העסק",
           "prompt": None, "open": "פתיחת הנהלת החשבונות", "hidden": "פריטים מוסתרים", "add_folder": None, "more": "עוד"},
}


def journey_acct_core(args, home, driver):
    """A bookkeeping core in the places: its screen names its kind and offers its setup and its books;
    its menu and its drawer's menu are bookkeeping's, and its drawer takes no new folders."""
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        menu(s, "Ready-made")
        s.click("Add: Bookkeeping core", timeout=10)
        s.find("New bookkeeping core", timeout=10)
        s.click("Create")
        s.find(ACCT_TEXTS["en"]["setup"], role="dialog", timeout=10)
        journey.in_dialog(s, ACCT_TEXTS["en"]["setup"], "Close").click()
        journey.gone(s, ACCT_TEXTS["en"]["setup"], role="dialog")
        for lang in ("en", "he"):
            tx = ACCT_TEXTS[lang]
            if lang == "he":
                hebrew_by_settings(s)
            core = s.wait_for("return [...document.querySelectorAll('[role=tree] [aria-label]')].map((e) => e.getAttribute('aria-label'))"
                              f".find((n) => n.startsWith({tx['core']!r})) || null")
            tree_card(s, core).click()
            pause()
            s.wait_for(f"return document.body.innerText.includes({tx['kind']!r}) || null")
            if tx["prompt"]:
                check(s.has(tx["prompt"]), "the open setup is offered on the core's screen")
            screenshot(args, f"places-acct-core-{lang}")
            screen_more(s, tx["more"])
            s.find(tx["open"], timeout=10)
            check(s.has(tx["hidden"]), "the core's menu is bookkeeping's")
            screenshot(args, f"places-acct-core-menu-{lang}")
            s.keys(ESCAPE)
            pause()
            if lang == "en":
                s.click("More: " + tx["books"])
                pause()
                s.find(tx["hidden"], timeout=10)
                check(not s.has("Rename"), "the books drawer cannot be renamed")
                s.keys(ESCAPE)
                pause()
                s.click(tx["books"])  # on the core's screen the card opens in place, showing its folders
                pause()
                check(s.has("More: Documents 2026"), "the books drawer shows its folders")
                # The drawer's own screen, from the side menu's tree.
                s.click("Open here: " + core)
                pause()
                tree_card(s, tx["books"]).click()
                pause()
                s.wait_for(f"return document.body.innerText.includes({tx['books']!r}) && !!document.querySelector('[aria-label=\"More: Documents 2026\"]') || null")
                check(not s.has(tx["add_folder"]), "the books drawer takes no new folders")
                screenshot(args, "places-acct-books-en")
    finally:
        close(args, s)


def open_wandering(s, title):
    """The independent lists from the quick bar's Instant Folder cell, as a user gets there."""
    cell = s.execute("for (const bar of document.querySelectorAll('[role=toolbar]')) for (const e of bar.querySelectorAll('[aria-label]'))"
                     " if (e.getAttribute('aria-label') === 'Instant Folder' && e.getBoundingClientRect().width > 0) return e; return null")
    check(cell is not None, "the Instant Folder cell is on the quick bar")
    Element(s, cell[ELEMENT]).click()
    pause()
    s.click(title)
    pause()
    # The screen's badge says it is the one on show (a narrow header may shorten the title).
    badge = "לא בתיקייה" if title == "רשימות עצמאיות" else "In no folder"
    s.wait_for(f"return document.body.innerText.includes({badge!r}) || null")


def hebrew_by_settings(s):
    """The header's gear, Hebrew, Save, then back to where the user was."""
    s.click("Settings", role="button", timeout=20)
    s.type("Name", "Dana")
    s.click("עברית", role="button", timeout=10)
    journey.save_settings(s, "Save")
    s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
    pause(1)
    s.click("חזרה", timeout=10)
    pause(1)


def new_screens_hebrew(args, home, driver):
    """The independent lists, the folder dialog and the work-window chooser right to left."""
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        for name in ("Notes", "Ideas"):
            menu(s, "New list")
            s.type("Short name", name)
            journey.in_dialog(s, "New list", "Save").click()
            journey.gone(s, "New list", role="dialog")
        # Hebrew from the settings, by clicks: the lists stay in the page whether or not a push has landed yet.
        hebrew_by_settings(s)
        open_wandering(s, "רשימות עצמאיות")
        check(s.has("עוד: Notes") or s.has("Notes"), "the loose lists are listed")
        screenshot(args, "places-wandering-he-wide")
        s.click("חלון עבודה")
        pause(0.4)
        s.find("חלון עבודה", role="dialog")
        screenshot(args, "places-work-modes-he")
        s.click("שני חלונות עבודה")
        pause()
        menu(s, "תיקייה חדשה", opener="הוספת חדש")
        journey.in_dialog(s, "תיקייה חדשה", "Notes").click()
        screenshot(args, "places-folder-dialog-he")
        s.keys(ESCAPE)
        pause()
        set_inner_width(s, 650)
        pause()
        open_wandering(s, "רשימות עצמאיות")
        screenshot(args, "places-wandering-he-narrow")
    finally:
        close(args, s)


def journey_new_screens(args, home, driver):
    """The folder dialog's list choice, duplicating a folder, the independent lists and the work-window chooser."""
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        # Two lists in no folder, made from home.
        for name in ("Notes", "Ideas"):
            menu(s, "New list")
            s.type("Short name", name)
            journey.in_dialog(s, "New list", "Save").click()
            journey.gone(s, "New list", role="dialog")
        # The independent lists, from the Instant Folder.
        s.click("Instant Folder")
        pause()
        s.click("Independent lists")
        pause()
        s.find("Independent lists", role="heading")
        check(s.has("More: Notes") and s.has("More: Ideas"), "both loose lists are listed")
        screenshot(args, "places-wandering-en-wide")
        set_inner_width(s, 650)
        pause()
        open_wandering(s, "Independent lists")
        screenshot(args, "places-wandering-en-narrow")
        set_inner_width(s, 1200)
        pause()
        # A new folder takes Notes in its dialog; Ideas stays loose.
        s.find_all("Home")[0].click()
        pause()
        close_menu_focus(s)
        menu(s, "New folder")
        journey.in_dialog(s, "New folder", "Notes").click()
        check(journey.in_dialog(s, "New folder", "Notes").attr("aria-checked") == "true", "Notes chosen")
        screenshot(args, "places-folder-dialog-en")
        name_it(s, "Desk")
        s.find_all("Folders")[0].click()
        pause()
        card(s, "Desk").click()
        pause()
        check(s.has("More: Notes") and not s.has("More: Ideas"), "the new folder holds the chosen list only")
        # Its copy comes with a copy of the list.
        s.click("More: Desk")
        pause(0.4)
        s.click("Duplicate")
        pause()
        s.find("Desk copy")
        check("Copy made: Desk copy" in s.text(), "the copy is announced")
        s.click("Desk copy")
        pause()
        check(s.has("More: Notes"), "the copy holds a copy of the list")
        # The work-window chooser marks the mode chosen.
        s.find_all("Home")[0].click()
        pause()
        s.click("Work window")
        pause(0.4)
        s.find("Work window", role="dialog")
        screenshot(args, "places-work-modes-en")
        s.click("Two work windows")
        pause()
        s.click("Work window")
        pause(0.4)
        marked = s.execute("const d = [...document.querySelectorAll('[role=dialog]')].find((e) => e.getAttribute('aria-label') === 'Work window');"
                           " return d && d.innerText")
        check(marked is not None, "the chooser opens again")
        check(s.execute("return localStorage.getItem('tallora.workMode.v1')") == "two", "two work windows chosen")
    finally:
        close(args, s)


NAV_MENU = {"en": "Navigation", "he": "ניווט"}

TAB_NAMES = {
    "en": ("Home", "Drawers", "Folders", "Lists", "Tasks"),
    "he": ("בית", "מגירות", "תיקיות", "רשימות", "משימות"),
}


def shots(args, s, tag):
    """Home, each tab, a folder and the side-menu tree."""
    lang = tag.split("-")[0]
    def go_tab(label):
        # A narrow window folds the tabs into the navigation menu.
        if s.has(NAV_MENU[lang]):
            s.click(NAV_MENU[lang])
            pause(0.5)
            s.click(label, role="menuitem")
        else:
            s.find_all(label)[0].click()
        pause(0.8)

    for label, name in zip(TAB_NAMES[lang], ("home", "drawers", "folders", "lists", "tasks")):
        go_tab(label)
        screenshot(args, f"places-{tag}-{name}")
    go_tab(TAB_NAMES[lang][2])
    click_in_pane(s, "Alpha")
    pause(0.8)
    screenshot(args, f"places-{tag}-folder")


def screens(args, home, driver, hebrew=False):
    s = driver.session()
    try:
        enter(s)
        set_inner_width(s, 1200)
        build_drawer_folder_lists(s)
        if hebrew:
            hebrew_by_settings(s)
        tag = "he" if hebrew else "en"
        shots(args, s, tag + "-wide")
        screenshot(args, f"places-{tag}-wide-tree")
        set_inner_width(s, 600)
        pause()
        shots(args, s, tag + "-narrow")
    finally:
        close(args, s)


SCENARIOS = {
    "favourites": (journey_favourites, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "move_archive_trash": (journey_move_archive_trash, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "search_history": (journey_search_history, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "ready_kit": (journey_ready_kit, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "drags": (journey_drags, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "drags_more": (journey_drags_more, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "tree_folder_row": (journey_tree_folder_row, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    # June: no next-tax-year offer at the start in Hebrew.
    "acct_core": (journey_acct_core, {"LANGUAGE": "en", "LANG": "en_US.UTF-8", "TALLORA_TEST_CLOCK": "2026-06-10T09:30"}),
    "new_screens_hebrew": (new_screens_hebrew, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "new_screens": (journey_new_screens, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "screens_english": (screens, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "screens_hebrew": (lambda a, h, d: screens(a, h, d, hebrew=True), {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
}


def main():
    # Screens stand behind the account gate: a back end of the journey's own lets a guest in.
    return journey.main(SCENARIOS)


if __name__ == "__main__":
    sys.exit(main())
