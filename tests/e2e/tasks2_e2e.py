"""End-to-end journeys of the list sheets and card menus in the real program: the inbox
introduction, the icon chooser, the card menu, the place chooser of the new-task popup and
the smart cards of the Lists tab, by clicks and keys only, in English and in Hebrew.
Usage: tasks2_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ELEMENT, Driver, Element, Home, ESCAPE, WebDriverError  # noqa: E402
from checks import Failed, check, run_scenario, screenshot  # noqa: E402
import journey  # noqa: E402
import tasks_e2e as T  # noqa: E402

WORDS = {
    "en": {
        "instant": "Instant", "box": "Write anything down…", "more": "More", "home": "Home", "lists": "Lists",
        "intro": journey.INBOX_INTRO["en"], "close": "Close", "never": "Don't show this again", "skip": "Skip",
        "add_card": "Add a smart card", "client": "Client", "client_name": "Client name", "phone": "Phone", "save": "Save",
        "add_new": "Add new", "new_list": "New list", "short_name": "Short name", "folder1": "Instant Folder (1)",
        "change_icon": "Change icon", "icon_title": "Choose an icon", "star": "Add to favourites",
        "move_card": "Move to another list", "smart_cards": "Smart cards", "new_task": "New task",
        "more_options": "More options", "elsewhere": "Save in another list", "task_box": "Write a task…", "add_task": "Add task",
        "icon": "Icon {}", "list": "Errands", "dana": "Dana Levi", "task": "Buy stamps",
    },
    "he": {
        "instant": "מיידי", "box": "לכתוב כל דבר…", "more": "עוד", "home": "בית", "lists": "רשימות",
        "intro": journey.INBOX_INTRO["he"], "close": "סגירה", "never": "לא להציג שוב", "skip": "דילוג",
        "add_card": "הוספת כרטיס חכם", "client": "לקוח", "client_name": "שם הלקוח", "phone": "טלפון", "save": "שמירה",
        "add_new": "הוספת חדש", "new_list": "רשימה חדשה", "short_name": "שם קצר", "folder1": "Instant Folder (1)",
        "change_icon": "שינוי סמל", "icon_title": "בחירת סמל", "star": "הוספה למועדפים",
        "move_card": "העברה לרשימה אחרת", "smart_cards": "כרטיסים חכמים", "new_task": "משימה חדשה",
        "more_options": "אפשרויות נוספות", "elsewhere": "שמירה ברשימה אחרת", "task_box": "כתיבת משימה…", "add_task": "הוספת משימה",
        "icon": "סמל {}", "list": "סידורים", "dana": "דנה לוי", "task": "לקנות בולים",
    },
}


def intro_shown(s, w, timeout=4):
    end = time.time() + timeout
    while time.time() < end:
        if s.has(w["intro"], role="dialog"):
            return True
        time.sleep(0.1)
    return False


def open_inbox_raw(s, w):
    s.find(w["instant"])
    T.click_any(s, w["instant"])


def nav_cell(s, name):
    """A cell of the header's navigation bar."""
    el = s.execute("""const name = arguments[0];
      return [...document.querySelectorAll('[role=tablist] [aria-label]')].find((e) => e.getAttribute('aria-label') === name) || null;""", name)
    if not el:
        raise Failed(f"no {name!r} in the navigation bar")
    return Element(s, el[ELEMENT])


def leave_and_reopen_inbox(s, w):
    # "Home" of the page closes the pane with the inbox; the side menu opens it again.
    journey.press_side_space(s, w["home"])
    T.settle(s, 0.6)
    open_inbox_raw(s, w)


def client_card(s, w):
    """A client card in the inbox, from the list menu."""
    T.screen_options(s, w["more"], w["add_card"])
    s.click(w["add_card"])
    T.settle(s, 0.8)
    s.click(w["client"])
    T.settle(s, 0.8)
    s.type(w["client_name"], w["dana"])
    s.type(w["phone"], "050-1234567")
    s.click(w["save"])
    T.settle(s)


def new_list(s, w):
    s.click(w["add_new"])
    s.click(w["new_list"])
    s.type(w["short_name"], w["list"])
    journey.in_dialog(s, w["new_list"], w["save"]).click()
    journey.gone(s, w["new_list"], role="dialog")
    T.settle(s, 0.8)


def inbox_intro(args, home, started):
    s = T.start(args, home, started)
    w = WORDS["en"]
    # First opening: the introduction, without the way out.
    open_inbox_raw(s, w)
    check(intro_shown(s, w), "the introduction on the first opening")
    check(not s.has(w["never"]), "no never on the first opening")
    screenshot(args, "tasks2-intro-en")
    journey.in_dialog(s, w["intro"], w["close"]).click()
    journey.gone(s, w["intro"], role="dialog")
    # Second opening: never and skip are offered; skip only closes.
    leave_and_reopen_inbox(s, w)
    check(intro_shown(s, w), "the introduction on the second opening")
    journey.in_dialog(s, w["intro"], w["skip"]).click()
    journey.gone(s, w["intro"], role="dialog")
    # Third opening: never turns it off for good.
    leave_and_reopen_inbox(s, w)
    check(intro_shown(s, w), "the introduction on the third opening")
    screenshot(args, "tasks2-intro-never-en")
    journey.in_dialog(s, w["intro"], w["never"]).click()
    journey.gone(s, w["intro"], role="dialog")
    leave_and_reopen_inbox(s, w)
    s.find(w["box"])
    check(not intro_shown(s, w, timeout=2), "never again after choosing never")


def icon_and_card_menu(args, home, started, lang="en", s=None):
    s = s or T.start(args, home, started)
    w = WORDS[lang]
    T.open_inbox(s, w["instant"], w["box"])
    client_card(s, w)
    # The card's own menu: star it.
    s.click(T_more(w, w["dana"]))
    T.settle(s)
    s.find(w["move_card"])
    screenshot(args, "tasks2-cardmenu-" + lang)
    s.click(w["star"])
    T.settle(s)
    check(s.has("\u2605 " + w["dana"]) or "\u2605 " + w["dana"] in s.text(), "the card is starred")
    # A new list with an icon of its own, chosen in the icon chooser.
    new_list(s, w)
    if w["folder1"]:
        s.click(w["folder1"])
        T.settle(s, 0.8)
    T.click_any(s, w["list"])
    s.find(w["task_box"])
    T.settle(s)
    T.screen_options(s, w["more"], w["change_icon"])
    s.click(w["change_icon"])
    s.find(w["icon"].format(5))
    T.settle(s)
    screenshot(args, "tasks2-icons-" + lang)
    check(s.find(w["save"]).attr("aria-disabled") == "true", "nothing to save before a choice")
    s.click(w["icon"].format(5))
    s.find_all(w["save"])[0].click()
    T.settle(s, 0.8)
    T.screen_options(s, w["more"], w["change_icon"])
    s.click(w["change_icon"])
    check(s.find(w["icon"].format(5)).attr("aria-checked") == "true", "the chosen icon is the list's")
    s.keys(ESCAPE)
    T.settle(s, 0.8)
    # The client card moves from the inbox into the new list.
    T.open_inbox(s, w["instant"], w["box"])
    s.click(T_more(w, w["dana"]))
    s.click(w["move_card"])
    T.settle(s, 0.8)
    journey.in_dialog(s, w["dana"], w["list"]).click()
    T.settle(s, 0.8)
    check(not s.has(T_more(w, w["dana"])), "the card left the inbox")
    # The Lists tab shows every smart card under its list's name.
    nav_cell(s, w["lists"]).click()
    T.settle(s, 0.8)
    region = s.find(w["smart_cards"])
    T.settle(s)
    screenshot(args, "tasks2-smartcards-" + lang)
    under = s.execute("""const [region, name] = arguments;
      return [...region.querySelectorAll('[aria-label]')].some((e) => e.getAttribute('aria-label') === name);""", {ELEMENT: region.id}, w["dana"])
    check(w["list"] in region.text() and under, f"the card under its list: {region.text()!r}")


def T_more(w, name):
    return w["more"] + ": " + name


def new_task_place(args, home, started, lang="en", s=None):
    w = WORDS[lang]
    if s:
        # After the other journey: its list is there already.
        nav_cell(s, w["home"]).click()
        # Home opens the last pane again: the inbox, with its introduction.
        journey.close_inbox_intro(s)
        T.settle(s, 3)  # the notice of the move has gone
    else:
        s = T.start(args, home, started)
        new_list(s, w)
    s.click(w["add_new"])
    s.click(w["new_task"])
    s.click(w["more_options"])
    s.click(w["elsewhere"])
    journey.in_dialog(s, w["new_task"], w["list"]).click()
    T.settle(s)
    check(("\u201d" in s.text() or "Saved in" in s.text()) and w["list"] in s.text(), "the chosen list is named")
    screenshot(args, "tasks2-newtask-" + lang)
    s.type(w["task_box"], w["task"])
    journey.in_dialog(s, w["new_task"], w["add_task"]).click()
    T.settle(s, 0.8)
    check(not s.has(w["new_task"], role="dialog"), "the popup closed")
    if w["folder1"]:
        s.click(w["folder1"])
        T.settle(s, 0.8)
    T.click_any(s, w["list"])
    T.settle(s, 0.8)
    check(w["task"] in T.card_names(s), f"the task is in the chosen list: {T.card_names(s)}")


def hebrew_sheets(args, home, started):
    started.append(Driver(args.tallora, home, home.path("driver.log")))
    s = started[-1].session()
    T.wait_frame(s)
    for attempt in range(2):
        time.sleep(1 + attempt)
        try:
            s.execute_async(T.HEBREW_DOCUMENT)
            s.execute("location.reload()")
            time.sleep(0.5)
            s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null", timeout=10)
            break
        except (WebDriverError, Failed):
            if attempt:
                raise
    journey.start_as_guest(s, lang="he")
    T.settle(s)
    w = WORDS["he"]
    open_inbox_raw(s, w)
    check(intro_shown(s, w), "the introduction in Hebrew")
    screenshot(args, "tasks2-intro-he")
    journey.in_dialog(s, w["intro"], w["close"]).click()
    journey.gone(s, w["intro"], role="dialog")
    icon_and_card_menu(args, home, started, "he", s)
    new_task_place(args, home, started, "he", s)


SCENARIOS = {
    "inbox_intro": inbox_intro,
    "icon_and_card_menu": icon_and_card_menu,
    "new_task_place": new_task_place,
    "hebrew_sheets": hebrew_sheets,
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
        finally:
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
