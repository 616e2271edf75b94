"""End-to-end journeys of ready-made items dragged out of the settings pane onto the side menu's tree, in
the real program under Xvfb: a ready list onto a folder, a ready folder onto a drawer and outside any
drawer, a client card onto a list (through its contact form), and the folder onto a drawer in Hebrew.
Usage: readydrag_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ELEMENT, Element, WebDriverError  # noqa: E402
from checks import check, screenshot  # noqa: E402
import journey  # noqa: E402
import sharing_e2e as sharing  # noqa: E402
import settings_e2e as S  # noqa: E402
from pointer import act, to, DOWN, UP, middle  # noqa: E402

EN = {"LANGUAGE": "en", "LANG": "en_US.UTF-8", "TALLORA_TEST_CLOCK": "2031-03-04T09:30"}

WORDS = {
    "en": {"settings": "Settings", "lists": "Ready lists", "kits": "Ready folders", "cards": "Smart cards",
           "name_it": "Name it before adding", "add": "Add", "saved": "Saved", "home_kit": "Home", "project_kit": "Project",
           "shopping": "Shopping", "client": "New client card", "open_here": "Open here: ", "nav": "Home"},
    "he": {"settings": "הגדרות", "lists": "רשימות מוכנות", "kits": "תיקיות מוכנות", "cards": "כרטיסים חכמים",
           "name_it": "מתן שם לפני ההוספה", "add": "הוספה", "saved": "נשמר", "home_kit": "בית", "project_kit": "פרויקט",
           "shopping": "קניות", "client": "כרטיס לקוח חדש", "open_here": "פתיחה כאן: ", "nav": "בית"},
}

# A row of the side menu's tree by its name (the cards above the tree may carry the same name).
TREE_ROW = """
  const tree = document.querySelector('[role=tree]');
  return tree ? [...tree.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === arguments[0]
    && e.getClientRects().length) || null : null;"""

# The names of the rows directly inside the tree node named arguments[0] (its open branch).
BRANCH_NAMES = """
  const tree = document.querySelector('[role=tree]');
  const row = tree && [...tree.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === arguments[0]);
  if (!row) return null;
  let node = row;
  while (node.parentElement && node.parentElement !== tree && !node.parentElement.hasAttribute('data-drop-key')) node = node.parentElement;
  node = node.parentElement;
  return [...node.querySelectorAll('[aria-label]')].map((e) => e.getAttribute('aria-label'));"""

# Whether any place of the tree shows the drop mark.
MARKED = "return [...document.querySelectorAll('[role=tree] [data-drop-key]')].filter((e) => e.style.outline).length"

# The top-level rows of the tree, in order.
TOP_NAMES = """
  const tree = document.querySelector('[role=tree]');
  return [...tree.children].map((n) => (n.querySelector('[aria-label]') || {}).getAttribute?.('aria-label'));"""


def w(lang, key):
    return WORDS[lang][key]


def in_branch(s, node, name, timeout=10):
    """Waits until the open tree node holds a row named `name`."""
    end = time.time() + timeout
    while True:
        inside = s.execute(BRANCH_NAMES, node) or []
        if name in inside:
            return
        if time.time() > end:
            raise WebDriverError(f"{node!r} does not hold {name!r}: {inside}")
        time.sleep(0.2)


def tree_row(s, name, timeout=20):
    el = s.wait_for(TREE_ROW.replace("arguments[0]", json.dumps(name)), timeout=timeout)
    return Element(s, el[ELEMENT])


def lift(s, el):
    """Presses on a ready row and moves past the lift distance: the row's label follows the pointer."""
    # In the middle of the pane, clear of a notice at the bottom of the window.
    s.execute("arguments[0].scrollIntoView({block: 'center'})", {ELEMENT: el.id})
    time.sleep(0.3)
    x, y = middle(el)
    act(s, to(x, y, 0), DOWN, {"type": "pause", "duration": 120}, to(x + 12, y + 6), to(x + 30, y + 10))
    label = el.attr("aria-label")
    s.wait_for("return [...document.body.children].some((e) => e.getAttribute('aria-hidden') === 'true'"
               f" && e.style.position === 'fixed' && e.textContent === {json.dumps(label)}) || null", timeout=10)


def carry_to(s, x, y):
    act(s, to(x - 20, y - 10, 80), to(x, y, 80))


def let_go(s):
    act(s, {"type": "pause", "duration": 80}, UP)
    s._call("DELETE", "/actions")


def drop_on(s, el, target):
    lift(s, el)
    carry_to(s, *middle(target))
    let_go(s)


def confirm_name(s, lang):
    """The name asked for a dropped item, kept as offered."""
    s.find(w(lang, "name_it"), role="dialog", timeout=15)
    S.tap_in_dialog(s, w(lang, "name_it"), w(lang, "add"))
    journey.gone(s, w(lang, "name_it"), role="dialog")


def area_saved(s, area, lang):
    s.wait_for("return [...document.querySelectorAll('[role=region]')].some((r) => r.getAttribute('aria-label') === "
               f"{json.dumps(area)} && r.innerText.includes({json.dumps(w(lang, 'saved'))})) || null", timeout=15)


def open_area(s, area):
    head = S.section_head(s, area)
    if head.attr("aria-expanded") != "true":
        S.fresh(lambda: S.section_head(s, area).click())
    region = s.find(area, role="region")
    s.execute("arguments[0].scrollIntoView({block: 'start'})", {ELEMENT: region.id})
    time.sleep(0.3)


def ready_row(s, title):
    return s.find(title, role="listitem", timeout=15)


def new_folder(s, name):
    sharing.add_new(s, "New folder")
    s.type("Short name", name)
    s.click("Save")
    journey.gone(s, "New folder", role="dialog")
    tree_row(s, name)


def new_drawer(s, name):
    sharing.add_new(s, "New drawer")
    s.type("Short name", name)
    s.click("Save")
    journey.gone(s, "New drawer", role="dialog")
    tree_row(s, name)


def list_in_folder(s, folder, name):
    journey.open_tab(s, "Folders")
    sharing.press(s, "More: " + folder)
    s.click("New list in this folder")
    s.type("Short name", name)
    s.click("Save")
    journey.gone(s, "Short name", timeout=10)
    journey.open_tab(s, "Home")


def settings_in_pane(s, lang="en"):
    S.open_settings(s, w(lang, "settings"), w(lang, "settings"))
    # The settings sit in the pane beside the side menu, whose tree takes the drops.
    check(s.has(w(lang, "nav"), role="navigation"), "the side menu is beside the settings")


def list_onto_folder(args, home, s):
    # A ready list dragged from the settings onto a folder of the tree is added into that folder.
    journey.start_as_guest(s)
    new_folder(s, "Studio")
    settings_in_pane(s)
    open_area(s, "Ready lists")
    drop_on(s, ready_row(s, "Shopping"), tree_row(s, "Studio"))
    confirm_name(s, "en")
    area_saved(s, "Ready lists", "en")
    S.fresh(lambda: tree_row(s, "Open here: Studio").click())
    in_branch(s, "Studio", "Shopping")
    # Let go on the upper half of that list: the next one goes into the folder just before it.
    lift(s, ready_row(s, "General"))
    row = tree_row(s, "Shopping").rect()
    carry_to(s, row["x"] + row["width"] / 2, row["y"] + row["height"] * 0.25)
    s.wait_for("return " + MARKED.replace("return ", "") + " === 1 || null", timeout=5)
    let_go(s)
    confirm_name(s, "en")
    in_branch(s, "Studio", "General")
    inside = s.execute(BRANCH_NAMES, "Studio")
    check(inside.index("General") < inside.index("Shopping"), f"the list went in before the one it was let go on: {inside}")
    screenshot(args, "readydrag-list-folder-en")


def kit_drop(args, s, lang):
    # A ready folder let go on a drawer goes into it; another let go outside any drawer is added on its own.
    open_area(s, w(lang, "kits"))
    lift(s, ready_row(s, w(lang, "home_kit")))
    carry_to(s, *middle(tree_row(s, "Office")))
    s.wait_for("return " + MARKED.replace("return ", "") + " === 1 || null", timeout=5)
    screenshot(args, f"readydrag-kit-held-{lang}")
    let_go(s)
    s.find(w(lang, "name_it"), role="dialog", timeout=15)
    screenshot(args, f"readydrag-kit-name-{lang}")
    confirm_name(s, lang)
    area_saved(s, w(lang, "kits"), lang)
    open_toggle = w(lang, "open_here") + "Office"
    S.fresh(lambda: tree_row(s, open_toggle).click())
    in_branch(s, "Office", w(lang, "home_kit"))
    screenshot(args, f"readydrag-kit-drawer-{lang}")
    # Outside the pane on empty space of the side menu: no drawer there, so the folder comes without one.
    point = s.wait_for(journey.SIDE_SPACE.replace("arguments[0]", json.dumps(w(lang, "nav"))))
    lift(s, ready_row(s, w(lang, "project_kit")))
    carry_to(s, *point)
    check(s.execute(MARKED) == 0, "no place of the tree is marked under the pointer")
    let_go(s)
    confirm_name(s, lang)
    tops = s.wait_for(TOP_NAMES.replace("return [...", "const t = [...") + f"; return t.includes({json.dumps(w(lang, 'project_kit'))}) ? t : null", timeout=15)
    check(w(lang, "project_kit") in tops, f"the folder is on the tree's top level: {tops}")
    inside = s.execute(BRANCH_NAMES, "Office")
    check(w(lang, "project_kit") not in inside, f"the drawer did not take it: {inside}")
    screenshot(args, f"readydrag-kit-loose-{lang}")


def kit_onto_drawer(args, home, s):
    journey.start_as_guest(s)
    new_drawer(s, "Office")
    settings_in_pane(s)
    kit_drop(args, s, "en")


def kit_onto_drawer_he(args, home, s):
    journey.start_as_guest(s)
    new_drawer(s, "Office")
    S.open_settings(s)
    S.fresh(lambda: s.type("Name", "Dana"))
    S.fresh(lambda: s.click("עברית", role="button"))
    S.fresh(lambda: s.click("Save", role="button"))
    S.heading(s, "הגדרות")
    check(s.execute(S.PAGE_DIR) == "rtl", "Hebrew reads right to left")
    kit_drop(args, s, "he")


def card_onto_list(args, home, s):
    # A client card dragged onto a list opens the contact form for that list; saving adds the card there.
    journey.start_as_guest(s)
    new_folder(s, "Studio")
    list_in_folder(s, "Studio", "Customers")
    settings_in_pane(s)
    open_area(s, "Smart cards")
    S.fresh(lambda: tree_row(s, "Open here: Studio").click())
    customers = tree_row(s, "Customers")
    card = ready_row(s, "New client card")
    # Over the folder itself (not a list) the card finds no place; over the list it does.
    lift(s, card)
    carry_to(s, *middle(tree_row(s, "Studio")))
    check(s.execute(MARKED) == 0, "a folder shows no drop mark for a card")
    carry_to(s, *middle(customers))
    s.wait_for("return " + MARKED.replace("return ", "") + " === 1 || null", timeout=5)
    let_go(s)
    s.find("Client name", timeout=15)
    s.type("Client name", "Noa Levi")
    S.fresh(lambda: s.click("Save", role="button"))
    area_saved(s, "Smart cards", "en")
    sharing.press(s, "Customers")
    s.find("Noa Levi", timeout=20)
    screenshot(args, "readydrag-card-list-en")


def refused_and_escape(args, home, s):
    # A ready list finds no place on a drawer, and Escape takes a held drag away with nothing added.
    journey.start_as_guest(s)
    new_folder(s, "Studio")
    new_drawer(s, "Office")
    settings_in_pane(s)
    open_area(s, "Ready lists")
    lift(s, ready_row(s, "Shopping"))
    carry_to(s, *middle(tree_row(s, "Office")))
    check(s.execute(MARKED) == 0, "a drawer shows no drop mark for a list")
    carry_to(s, *middle(tree_row(s, "Studio")))
    s.wait_for("return " + MARKED.replace("return ", "") + " === 1 || null", timeout=5)
    s.keys("\ue00c")
    check(s.execute(MARKED) == 0, "Escape clears the mark")
    let_go(s)
    time.sleep(0.5)
    check(not s.has("Name it before adding", role="dialog"), "Escape dropped nothing")
    check(not s.has("Open here: Studio"), "the folder is still empty")


def ready_screen_kit(args, home, s):
    # The ready-made screen in the pane: its folders drag onto a drawer of the tree the same way.
    journey.start_as_guest(s)
    new_drawer(s, "Office")
    sharing.add_new(s, "Ready-made")
    s.find("Ready-made folders", timeout=20)
    drop_on(s, ready_row(s, "Home"), tree_row(s, "Office"))
    confirm_name(s, "en")
    S.fresh(lambda: tree_row(s, "Open here: Office").click())
    in_branch(s, "Office", "Home")
    screenshot(args, "readydrag-ready-screen-en")


def in_session(run):
    def go(args, home, driver):
        s = driver.session()
        try:
            run(args, home, s)
        finally:
            s.close()
    return go


SCENARIOS = {name: (in_session(run), EN) for name, run in {
    "list_onto_folder": list_onto_folder,
    "kit_onto_drawer": kit_onto_drawer,
    "kit_onto_drawer_he": kit_onto_drawer_he,
    "card_onto_list": card_onto_list,
    "refused_and_escape": refused_and_escape,
    "ready_screen_kit": ready_screen_kit,
}.items()}

if __name__ == "__main__":
    sys.exit(journey.main(SCENARIOS))
