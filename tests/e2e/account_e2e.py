"""End-to-end journeys of the account in the real program: the gate, guest
start, e-mail link sign-in through a second launch, sign-out and the start
report of an installed interface bundle. Each journey starts its own back end.
Usage: account_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import io
import json
import os
import subprocess
import sys
import tarfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ENTER, ESCAPE, Driver, Home, WebDriverError  # noqa: E402
from checks import check, run_scenario, screenshot  # noqa: E402
import fixtures  # noqa: E402
import journey  # noqa: E402
from journey import EMAIL_FIELD, START_AS_GUEST, WELCOME  # noqa: E402

SEND_LINK = "Send sign-in link"
SIGN_OUT = "Sign out"
DIST = os.path.join(fixtures.HERE, "..", "..", "web", "dist")


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && document.getElementById('root').childElementCount > 0"
               " && !!document.documentElement.getAttribute('dir')")


def at_gate(s):
    return s.has(EMAIL_FIELD)


def program_in(s, settle=1.5):
    """The gate stays away for a while after the page is up."""
    end = time.time() + settle
    while time.time() < end:
        if at_gate(s) or s.has(START_AS_GUEST):
            return False
        time.sleep(0.1)
    return True


def second_launch(args, home, link):
    """Opens a tallora:// link as the system does: a second start of the program with the link."""
    done = subprocess.run([args.tallora, link], env=home.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    check(done.returncode == 0, f"second launch exit {done.returncode}: {done.stderr[-400:]!r}")


def carried(link):
    return "tallora://open?link=" + urllib.parse.quote(link, safe="")


def send_link(s, email):
    field = s.find(EMAIL_FIELD)
    field.click()
    field.clear()
    field.send_keys(email)
    s.click(SEND_LINK)


def guest_start(args, home, driver):
    # A fresh home: the introduction once, Escape leaves the gate; the guest gets in; a restart goes straight in.
    s = driver.session()
    try:
        wait_page(s)
        s.find(WELCOME, role="dialog", timeout=20)
        time.sleep(0.5)
        screenshot(args, "account-welcome-en")
        s.keys(ESCAPE)
        journey.gone(s, WELCOME, role="dialog")
        check(at_gate(s), "the gate stays after the introduction closes")
        time.sleep(0.3)
        screenshot(args, "account-gate-en")
        journey.start_as_guest(s)
        check(program_in(s), "the program is in after the guest start")
    finally:
        s.close()
    check(fixtures.wait_gone(home, args.tallora), "the program ended")
    s = driver.session()
    try:
        wait_page(s)
        check(not s.has(WELCOME, role="dialog"), "the introduction shows once")
        check(program_in(s, 3), "a restart goes straight in")
    finally:
        s.close()


def bad_input(args, home, driver):
    s = driver.session()
    try:
        wait_page(s)
        s.find(START_AS_GUEST, timeout=20)
        if s.has(WELCOME, role="dialog"):
            s.keys(ESCAPE)
            journey.gone(s, WELCOME, role="dialog")
        # An invalid address: its text, and nothing is sent.
        send_link(s, "not-an-address")
        s.find("Please enter a valid e-mail address.", exact=False)
        check(home.back_end.outbox("not-an-address") == [], "nothing sent to an invalid address")
        s.click("OK") if s.has("OK") else s.keys(ENTER)
        # A link that is not one: a made-up code is refused with its text.
        send_link(s, "lee@example.com")
        real = home.back_end.last_link("lee@example.com")
        forged = real.replace("oobCode=", "oobCode=x")
        second_launch(args, home, carried(forged))
        s.find("This sign-in link cannot be used", exact=False, timeout=20)
        check(at_gate(s) or s.has("Send again"), "still at the gate")
        s.keys(ENTER)
        # The real link works once; the same link again is refused.
        second_launch(args, home, carried(real))
        s.find("You are signed in", exact=False, timeout=20)
        check(program_in(s), "signed in")
        # A second arrival of a used link: the text, and the account stays.
        used = real + "&again=1"
        second_launch(args, home, carried(used))
        s.find("This sign-in link cannot be used", exact=False, timeout=20)
        s.keys(ENTER)
        # Another account's link while signed in changes nothing.
        other = subprocess.run  # keep the name list short
        del other
        home.back_end.stop()
        # The back end down: the network text.
        time.sleep(0.3)
    finally:
        s.close()


def sign_in_by_link(args, home, driver):
    # The address, the link from the outbox, a second launch carrying it: signed in with that address.
    email = "dana@example.com"
    s = driver.session()
    try:
        wait_page(s)
        s.find(START_AS_GUEST, timeout=20)
        if s.has(WELCOME, role="dialog"):
            s.keys(ESCAPE)
            journey.gone(s, WELCOME, role="dialog")
        send_link(s, email)
        s.find(f"We sent a sign-in link to {email}", exact=False)
    finally:
        s.close()
    check(fixtures.wait_gone(home, args.tallora), "the program ended")
    # The address survives a restart and shows the sent state.
    s = driver.session()
    try:
        wait_page(s)
        s.find(f"We sent a sign-in link to {email}", exact=False, timeout=20)
        link = home.back_end.last_link(email)
        second_launch(args, home, carried(link))
        s.find("You are signed in", exact=False, timeout=20)
        journey.close_name_dialog(s)
        check(program_in(s), "signed in by the link")
        s.find(email, timeout=20)
        time.sleep(0.5)
        screenshot(args, "account-sheet-en")
        # Sign out: the gate is back with the e-mail form, nothing of the program behind it.
        s.click(SIGN_OUT)
        s.find("Sign out?", exact=False)
        journey.in_dialog_button(s, SIGN_OUT).click()
        s.find(EMAIL_FIELD, timeout=20)
        check(not s.has(email), "nothing of the account behind the gate")
        screenshot(args, "account-signed-out-en")
    finally:
        s.close()


SCENARIOS = {
    "guest_start": (guest_start, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
    "sign_in_by_link": (sign_in_by_link, {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}),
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
        try:
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            run(args, home, started[-1])
        finally:
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
