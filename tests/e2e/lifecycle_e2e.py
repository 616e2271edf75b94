"""End-to-end journeys of the app lock and of making data go away, in the real
program: setting a lock code, the lock screen after three days away with its
wait after wrong codes, and a forgotten code reset by a sign-in link.
Each journey starts its own back end; times come from the test clock.
Usage: lifecycle_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import sqlite3
import subprocess
import sys
import time
import traceback
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ENTER, ESCAPE, Driver, Home, WebDriverError  # noqa: E402
from checks import check, run_scenario, screenshot  # noqa: E402
import fixtures  # noqa: E402
import journey  # noqa: E402
from journey import EMAIL_FIELD, START_AS_GUEST, WELCOME  # noqa: E402
from account_e2e import HEBREW_DOCUMENT  # noqa: E402

DAY_MS = 86_400_000
LOCK_SWITCH = "Lock with a code"
LOCKED = "Tallora is locked"
CODE = "code"
OPEN = "Open"
NEW_CODE = "New code"
AGAIN = "Type the code again"


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && document.getElementById('root').childElementCount > 0"
               " && !!document.documentElement.getAttribute('dir')")


def shows(s, text, timeout=20):
    end = time.time() + timeout
    while text not in s.execute("return document.body.innerText"):
        if time.time() > end:
            raise WebDriverError(f"{text!r} is not on screen")
        time.sleep(0.1)


def not_shown(s, text, timeout=20):
    end = time.time() + timeout
    while text in s.execute("return document.body.innerText"):
        if time.time() > end:
            raise WebDriverError(f"{text!r} is still on screen")
        time.sleep(0.1)


def dismiss_intro(s):
    s.find(START_AS_GUEST, timeout=30)
    if s.has(WELCOME, role="dialog"):
        s.keys(ESCAPE)
        journey.gone(s, WELCOME, role="dialog")


def open_settings(s):
    for attempt in range(3):
        try:
            if s.has("Settings"):
                s.click("Settings")
            else:
                s.click("More")
                s.click("Settings")
            break
        except WebDriverError as e:
            if "intercepted" not in str(e) or attempt == 2:
                raise
            # A question that came up over the screen just now (the name, once the lock is gone; a
            # first-start offer) is answered first.
            journey.close_name_dialog(s, timeout=3)
            journey.decline_first_offers(s, chooser=True, timeout=3)
    s.find(LOCK_SWITCH, timeout=20)


def type_code(s, code):
    """Types a code into the focused dialog's code field and submits it with Enter."""
    field = s.find(CODE, timeout=10)
    field.click()
    field.clear()
    field.send_keys(code)
    s.keys(ENTER)


def covered(s):
    """What is drawn in the middle and at the corners of the window belongs to the lock screen."""
    return s.execute("""
      const w = innerWidth, h = innerHeight;
      return [[w / 2, h / 2], [8, 8], [w - 8, h - 8], [8, h - 8]].every(([x, y]) => {
        const el = document.elementFromPoint(x, y);
        return !!el && !!el.closest('[aria-label="Tallora is locked"]');
      });""")


def set_lock(args, s, code):
    """From the settings screen: the switch, a code too short, two codes that differ, then the code twice."""
    s.click(LOCK_SWITCH)
    s.find(NEW_CODE, role="dialog", timeout=10)
    type_code(s, "12")
    shows(s, "The code has 4 to 6 digits.")
    check(s.has(NEW_CODE, role="dialog"), "a short code stays on the first step")
    type_code(s, code)
    s.find(AGAIN, role="dialog", timeout=10)
    type_code(s, "9" + code[1:] if code[0] != "9" else "1" + code[1:])
    shows(s, "The two codes differ.")
    s.find(NEW_CODE, role="dialog", timeout=10)
    time.sleep(0.3)
    screenshot(args, "lock-dialog-mismatch-en")
    type_code(s, code)
    s.find(AGAIN, role="dialog", timeout=10)
    type_code(s, code)
    shows(s, "The lock is on")
    journey.gone(s, AGAIN, role="dialog")
    s.find("Change the code", timeout=10)


class Launches:
    """Each launch of the program starts from its own clock time."""

    def __init__(self, args, home, started):
        self.args, self.home, self.started = args, home, started
        self.driver = None

    def open(self, clock_ms):
        if self.driver:
            self.driver.stop()
        self.home.env["TALLORA_TEST_CLOCK"] = str(int(clock_ms))
        self.driver = Driver(self.args.tallora, self.home, self.home.path("driver.log"))
        self.started.append(self.driver)
        s = self.driver.session()
        wait_page(s)
        return s

    def close(self, s):
        s.close()
        check(fixtures.wait_gone(self.home, self.args.tallora), "the program ended")


def lock_code(args, home, launches):
    t0 = int(time.time() * 1000)
    s = launches.open(t0)
    journey.start_as_guest(s)
    open_settings(s)
    screenshot(args, "lock-settings-off-en")
    set_lock(args, s, "2468")
    time.sleep(0.3)
    screenshot(args, "lock-settings-on-en")
    launches.close(s)

    # The same day: no lock screen.
    s = launches.open(t0 + 2 * 3600_000)
    time.sleep(2)
    check(not s.has(LOCKED, role="dialog"), "no lock screen on the day it was set")
    launches.close(s)

    # Three days away: the lock screen covers everything, on every route.
    s = launches.open(t0 + 3 * DAY_MS + 3 * 3600_000)
    s.find(LOCKED, role="dialog", timeout=30)
    check(covered(s), "the lock screen covers the window")
    time.sleep(0.3)
    screenshot(args, "lock-screen-en")
    s.execute("history.pushState(null, '', '/settings'); dispatchEvent(new PopStateEvent('popstate'))")
    time.sleep(0.5)
    check(covered(s), "the lock screen covers another route")
    # A code of the wrong length: the length text, nothing counted.
    type_code(s, "123")
    shows(s, "The code has 4 to 6 digits.")
    for i in range(4):
        type_code(s, "1111")
        # Each wrong code clears the field once it is checked.
        s.wait_for("const f = document.querySelector('[aria-label=code]'); return !!f && f.value === '' || null")
        shows(s, "Wrong code. Try again.")
    type_code(s, "1111")
    shows(s, "Too many wrong codes. Try again in 30 seconds.")
    not_shown(s, "Wrong code. Try again.")
    time.sleep(0.3)
    screenshot(args, "lock-wait-en")
    # The right code during the wait does nothing.
    type_code(s, "2468")
    time.sleep(0.5)
    check(s.has(LOCKED, role="dialog"), "still locked during the wait")
    launches.close(s)

    # The wait survives a restart, but no longer than its 30 seconds.
    s = launches.open(t0 + 3 * DAY_MS + 3 * 3600_000)
    s.find(LOCKED, role="dialog", timeout=30)
    shows(s, "Too many wrong codes. Try again in")
    s.execute("window.__tlClock.advance(arguments[0])", 31_000)
    not_shown(s, "Too many wrong codes.", timeout=5)
    type_code(s, "2468")
    journey.gone(s, LOCKED, role="dialog")
    open_settings(s)
    check(s.has("Change the code"), "the program is open again, the lock still set")
    launches.close(s)


def lock_forgot(args, home, launches):
    email = "ria@example.com"
    t0 = int(time.time() * 1000)
    s = launches.open(t0)
    dismiss_intro(s)
    field = s.find(EMAIL_FIELD)
    field.click()
    field.send_keys(email)
    s.click("Send sign-in link")
    shows(s, f"We sent a sign-in link to {email}")
    first = home.back_end.last_link(email)
    second_launch(args, home, carried(first))
    shows(s, email, timeout=30)
    journey.close_name_dialog(s, timeout=10)
    journey.decline_bookkeeping(s)
    open_settings(s)
    set_lock(args, s, "5790")
    launches.close(s)

    s = launches.open(t0 + 4 * DAY_MS)
    s.find(LOCKED, role="dialog", timeout=30)
    s.click("Forgot the code?")
    shows(s, f"We can send a sign-in link to {email}")
    time.sleep(0.3)
    screenshot(args, "lock-forgot-en")
    journey.alert_button(s, "Send the link").click()
    shows(s, "Link sent")
    journey.alert_button(s, "OK").click()
    link = newest_link(home, email, first)
    second_launch(args, home, carried(link))
    shows(s, "You are signed in again. Choose a new", timeout=30)
    journey.gone(s, LOCKED, role="dialog")
    s.find(NEW_CODE, role="dialog", timeout=10)
    time.sleep(0.3)
    screenshot(args, "lock-reset-new-code-en")
    s.click("Cancel")
    journey.gone(s, NEW_CODE, role="dialog")
    open_settings(s)
    check(not s.has("Change the code"), "the code was cleared")
    # The same link again: refused, nothing changes.
    second_launch(args, home, carried(link + "&again=1"))
    shows(s, "This sign-in link cannot be used", timeout=20)
    journey.alert_button(s, "OK").click()
    check(email in s.text() and not s.has(LOCKED, role="dialog"), "still signed in, no lock")
    launches.close(s)


def newest_link(home, email, old, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        links = [m["link"] for m in home.back_end.outbox(email) if m["link"] != old]
        if links:
            return links[0]
        time.sleep(0.2)
    raise WebDriverError(f"no new mail to {email}")


def second_launch(args, home, link):
    done = subprocess.run([args.tallora, link], env=home.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    check(done.returncode == 0, f"second launch exit {done.returncode}: {done.stderr[-400:]!r}")


def carried(link):
    return "tallora://open?link=" + urllib.parse.quote(link, safe="")


def sign_in_by_mail(args, home, s, email):
    """At the gate: the address, the link from the outbox handed to a second launch."""
    dismiss_intro(s)
    field = s.find(EMAIL_FIELD)
    field.click()
    field.clear()
    field.send_keys(email)
    s.click("Send sign-in link")
    shows(s, f"We sent a sign-in link to {email}")
    link = home.back_end.last_link(email)
    second_launch(args, home, carried(link))
    shows(s, email, timeout=30)
    return link


def delete_account(args, s, device_choice):
    """From the settings screen through every question of the deletion."""
    s.click("Delete account")
    shows(s, "Delete your account?")
    journey.alert_button(s, "Continue").click()
    s.find("30 days to change your mind", role="dialog", timeout=10)
    journey.in_dialog(s, "30 days to change your mind", "Confirm").click()
    time.sleep(0.5)
    check(s.has("30 days to change your mind", role="dialog") and "Delete the account now?" not in s.text(),
          "Confirm waits for the tick")
    s.click("I understand")
    time.sleep(0.3)
    screenshot(args, "delete-days30-en")
    s.click("Confirm")
    shows(s, "Delete the account now?")
    journey.alert_button(s, "Delete").click()
    shows(s, "And this computer?")
    time.sleep(0.3)
    screenshot(args, "delete-device-en")
    journey.alert_button(s, device_choice).click()
    shows(s, "Account deleted", timeout=30)


def users_row(home, email):
    db = sqlite3.connect(home.path("server") + "/tallora.db", timeout=10)
    try:
        return db.execute("SELECT uid, delete_at_ms FROM users WHERE email = ?", (email,)).fetchone()
    finally:
        db.close()


def delete_restore(args, home, launches):
    email = "sam@example.com"
    s = launches.open(int(time.time() * 1000))
    sign_in_by_mail(args, home, s, email)
    journey.close_name_dialog(s, timeout=10)
    journey.decline_bookkeeping(s)
    open_settings(s)
    uid = users_row(home, email)[0]
    delete_account(args, s, "Wipe this computer")
    shows(s, "this computer no longer holds its data")
    time.sleep(0.3)
    screenshot(args, "delete-done-en")
    journey.alert_button(s, "OK").click()
    row = users_row(home, email)
    check(row[0] == uid and row[1] and row[1] > time.time() * 1000 + 29 * DAY_MS, f"marked for deletion: {row}")
    s.find(EMAIL_FIELD, timeout=20)

    # Within the window: the same address takes the account back.
    sign_in_by_mail(args, home, s, email)
    shows(s, "Welcome back", timeout=30)
    time.sleep(0.3)
    screenshot(args, "delete-restored-en")
    journey.alert_button(s, "OK").click()
    check(users_row(home, email) == (uid, None), "the mark is gone")
    journey.close_name_dialog(s, timeout=5)
    journey.decline_bookkeeping(s)

    # Deleted again and the window passes: the back end's purge removes it.
    open_settings(s)
    delete_account(args, s, "Keep a copy")
    shows(s, "This computer keeps a copy")
    journey.alert_button(s, "OK").click()
    db = sqlite3.connect(home.path("server") + "/tallora.db", timeout=10)
    db.execute("UPDATE users SET delete_at_ms = ? WHERE uid = ?", (int(time.time() * 1000) - 1000, uid))
    db.commit()
    db.close()
    done = subprocess.run([journey.server_binary(args.tallora), "--data", home.path("server"), "admin", "purge-due"],
                          capture_output=True, text=True, timeout=30)
    check(done.returncode == 0, f"purge-due: {done.stderr}")
    check(users_row(home, email) is None, "the account is gone")
    launches.close(s)


def start_reset(s):
    s.click("Reset all data")
    # A guest is warned first that nothing else holds a copy.
    shows(s, "You are a guest")
    journey.alert_button(s, "Continue anyway").click()
    shows(s, "Reset all data?")
    journey.alert_button(s, "Continue").click()
    shows(s, "Are you sure?")
    journey.alert_button(s, "Reset").click()
    s.find("Resetting all data in", role="dialog", timeout=10)


def home_name(s):
    return s.execute("return document.body.innerText").count("Dana")


def reset_undo(args, home, launches):
    s = launches.open(int(time.time() * 1000))
    s.find(START_AS_GUEST, timeout=30)
    dismiss_intro(s)
    s.click(START_AS_GUEST)
    journey.gone(s, START_AS_GUEST)
    s.type("Your name", "Dana")
    s.click("Let’s start")
    journey.gone(s, journey.NAME_DIALOG, role="dialog")
    journey.decline_first_offers(s)
    shows(s, "Dana")
    open_settings(s)
    # Stopped before the end: nothing changes.
    start_reset(s)
    time.sleep(0.3)
    screenshot(args, "reset-countdown-en")
    s.click("Stop the reset")
    journey.gone(s, "Resetting all data in", role="dialog")
    s.execute("window.__tlClock.advance(arguments[0])", 15_000)
    time.sleep(1)
    check(not s.has("Take the reset back"), "a stopped reset leaves no backup")
    s.click("Tallora")
    shows(s, "Dana")
    # Let it run: the program starts over on its home screen.
    open_settings(s)
    start_reset(s)
    s.execute("window.__tlClock.advance(arguments[0])", 11_000)
    journey.gone(s, "Resetting all data in", role="dialog")
    time.sleep(1.5)
    journey.close_name_dialog(s, timeout=4)
    check("Dana" not in s.text(), "the reset cleared the data")
    # Within the day: the timer takes it back.
    open_settings(s)
    s.find("Take the reset back", timeout=10)
    time.sleep(0.3)
    screenshot(args, "reset-timer-en")
    s.click("Take the reset back")
    journey.alert_button(s, "Bring everything back").click()
    shows(s, "The data from before the reset comes back")
    journey.alert_button(s, "Yes").click()
    shows(s, "Everything is back")
    journey.gone(s, "Take the reset back")
    s.click("Tallora")
    shows(s, "Dana")
    launches.close(s)


def lock_hebrew(args, home, launches):
    """The code dialog and the lock screen right to left, in Hebrew."""
    t0 = int(time.time() * 1000)
    s = launches.open(t0)
    # The start's own first save lands before the document that picks Hebrew replaces it.
    time.sleep(1)
    s.execute_async(HEBREW_DOCUMENT)
    s.execute("location.reload()")
    time.sleep(0.5)
    s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
    s.find("התחלה כאורח", timeout=30)
    if s.has("ברוכים הבאים", role="dialog"):
        s.keys(ESCAPE)
        journey.gone(s, "ברוכים הבאים", role="dialog")
    s.click("התחלה כאורח")
    journey.gone(s, "התחלה כאורח")
    journey.in_dialog(s, "איך לקרוא לך?", "סגירה", timeout=10).click()
    journey.gone(s, "איך לקרוא לך?", role="dialog")
    journey.decline_first_offers(s, lang="he")
    s.click("הגדרות")
    s.click("נעילה בקוד")
    s.find("קוד חדש", role="dialog", timeout=10)
    type_code(s, "12")
    shows(s, "הקוד בן 4 עד 6 ספרות.")
    time.sleep(0.3)
    screenshot(args, "lock-dialog-he")
    type_code(s, "4321")
    s.find("הקלדת הקוד שוב", role="dialog", timeout=10)
    type_code(s, "4321")
    shows(s, "הנעילה פעילה")
    launches.close(s)
    s = launches.open(t0 + 3 * DAY_MS + 3600_000)
    s.find("Tallora נעולה", role="dialog", timeout=30)
    type_code(s, "1111")
    shows(s, "קוד שגוי. אפשר לנסות שוב.")
    time.sleep(0.3)
    screenshot(args, "lock-screen-he")
    type_code(s, "4321")
    journey.gone(s, "Tallora נעולה", role="dialog")
    launches.close(s)


SCENARIOS = {
    "lock_code": lock_code,
    "lock_forgot": lock_forgot,
    "delete_restore": delete_restore,
    "reset_undo": reset_undo,
    "lock_hebrew": lock_hebrew,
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
    home.env.update({"LANGUAGE": "en", "LANG": "en_US.UTF-8"})

    def body(started):
        home.back_end = journey.start_back_end(home, args.tallora)
        try:
            try:
                SCENARIOS[args.scenario](args, home, Launches(args, home, started))
            except Exception:
                screenshot(args, f"lifecycle-failed-{args.scenario}")
                traceback.print_exc()
                raise
        finally:
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
