"""End-to-end journeys of sharing with two real windows: two homes, one back
end, each window signed in by an e-mail link.
Usage: sharing_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import base64
import os
import sys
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
    s.click("Add new")
    s.click("New folder")
    s.type("Short name", folder)
    s.click("Save")
    s.click("Folders")
    s.click("More: " + folder)
    s.click("New list in this folder")
    s.type("Short name", lst)
    s.click("Save")


def invite(s, folder, email, role="Can edit"):
    s.click("Folders")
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
    press(s, "Folders")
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
    press(b, "Folders")
    press(b, "More: Family")
    press(b, "Admins")
    account.shows(b, "Only admins can manage admins")
    press(a, "Folders")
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
    press(a, "Folders")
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
    press(b, "Folders")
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


def new_drawer_with_folders(s, drawer, folders):
    s.click("Add new")
    s.click("New drawer")
    s.type("Short name", drawer)
    s.click("Save")
    press(s, "Drawers")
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
    press(s, "Home")
    s.click("Add new")
    s.click("New folder")
    s.type("Short name", "Trips")
    s.click("Save")
    press(a, "Drawers")
    press(a, "More: Life")
    press(a, "Share")
    press(a, "Can edit")
    a.type("E-mail address", BEA)
    press(a, "Send invitation")
    account.shows(a, "Invitation sent")
    a.keys(ESCAPE)
    accept_from_banner(b, "Life")
    press(b, "Drawers")
    press(b, "Life", timeout=30)
    b.find("Kitchen", timeout=30)
    b.find("Office", timeout=30)
    page_shot(args, b, "sharing-drawer-member-en")
    # Ann moves her third folder into the shared drawer.
    press(a, "Folders")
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
    press(a, "Folders")
    time.sleep(1)
    check(not a.has("Family") and not a.has("More: Family"), "the reset folder still shows for its owner")
    check(not a.has("Milk"), "the reset task still shows for its owner")
    # Bea keeps the folder, its list and the task, and the share is hers now.
    b.find("Milk", timeout=30)
    press(b, "Folders")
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
    press(a, "Folders")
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


SCENARIOS = {
    "member_leaves": (member_leaves, EN),
    "drawer_nested": (drawer_nested, EN),
    "hebrew_screens": (hebrew_screens, EN),
    # The countdown runs on the test build's clock, moved on by the journey.
    "reset_shared": (reset_shared, dict(EN, TALLORA_TEST_CLOCK=str(int(time.time() * 1000)))),
    "edit_live": (edit_live, EN),
    "viewer_refused": (viewer_refused, EN),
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
