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
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ENTER, ESCAPE, Driver, Home, WebDriverError  # noqa: E402
from checks import check, run_scenario, screenshot  # noqa: E402
import fixtures  # noqa: E402
import journey  # noqa: E402
from journey import EMAIL_FIELD, START_AS_GUEST, WELCOME  # noqa: E402

SEND_LINK = "Send sign-in link"
SIGN_OUT = "Sign out"
DIST = os.path.join(fixtures.HERE, "..", "..", "web", "dist")


def narrow(s, width=640):
    """A window under the two-pane width: screens open as pages of their own."""
    for _ in range(4):
        inner = s.execute("return window.innerWidth")
        if inner <= width:
            return
        rect = s.window_rect()
        s.set_window_rect(rect["width"] - (inner - width), max(rect["height"], 760))
        time.sleep(0.3)


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && document.getElementById('root').childElementCount > 0"
               " && !!document.documentElement.getAttribute('dir')")


def shows(s, text, timeout=20):
    """Waits until `text` is drawn somewhere on the page."""
    end = time.time() + timeout
    while text not in s.execute("return document.body.innerText"):
        if time.time() > end:
            raise WebDriverError(f"{text!r} is not on screen")
        time.sleep(0.1)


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


def send_link(s, email, field_name=EMAIL_FIELD, send=SEND_LINK):
    field = s.find(field_name)
    field.click()
    field.clear()
    field.send_keys(email)
    s.click(send)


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


def dismiss_intro(s):
    s.find(START_AS_GUEST, timeout=30)
    if s.has(WELCOME, role="dialog"):
        s.keys(ESCAPE)
        journey.gone(s, WELCOME, role="dialog")


def alert_says(s, text, button="OK", timeout=20):
    """An alert with `text` is up; it is answered with `button`."""
    shows(s, text, timeout=timeout)
    journey.alert_button(s, button).click()
    end = time.time() + 10
    while text in s.execute("return document.body.innerText") and time.time() < end:
        time.sleep(0.1)


def link_sign_in(args, home, email):
    """The link the back end wrote for `email`, handed to a second launch as the system would."""
    second_launch(args, home, carried(home.back_end.last_link(email)))


def sign_in_by_link(args, home, driver):
    email = "dana@example.com"
    s = driver.session()
    try:
        wait_page(s)
        dismiss_intro(s)
        send_link(s, email)
        shows(s, f"We sent a sign-in link to {email}")
    finally:
        s.close()
    check(fixtures.wait_gone(home, args.tallora), "the program ended")
    # The address survives a restart and shows the sent state; the link signs in.
    s = driver.session()
    try:
        wait_page(s)
        narrow(s)
        shows(s, f"We sent a sign-in link to {email}", timeout=20)
        link_sign_in(args, home, email)
        # A new account is asked for its name; the name travels with the account.
        s.type("Your name", "Dana")
        s.click("Let’s start")
        journey.gone(s, journey.NAME_DIALOG, role="dialog")
        journey.decline_bookkeeping(s)
        check(program_in(s), "signed in by the link")
        shows(s, email)
        shows(s, "Synced", timeout=30)
        time.sleep(0.5)
        screenshot(args, "account-sheet-en")
        # Sign out: the gate is back with the e-mail form, nothing of the program behind it.
        s.click(SIGN_OUT)
        shows(s, "Sign out?")
        journey.alert_button(s, SIGN_OUT).click()
        s.find(EMAIL_FIELD, timeout=20)
        check(email not in s.text() and not s.has(SIGN_OUT), "nothing of the account behind the gate")
        s.execute("history.pushState(null, '', '/settings'); dispatchEvent(new PopStateEvent('popstate'))")
        time.sleep(0.5)
        check(at_gate(s) and not s.has(SIGN_OUT), "an address of the program still shows the gate")
        screenshot(args, "account-signed-out-en")
    finally:
        s.close()
    check(fixtures.wait_gone(home, args.tallora), "the program ended")
    # A second device with the same address gets the first device's data: it already has the name.
    other = Home()
    other.env.update({k: home.env[k] for k in ("LANGUAGE", "LANG") if k in home.env})
    journey.use_back_end(other, home.back_end)
    d2 = Driver(args.tallora, other, other.path("driver.log"))
    try:
        s = d2.session()
        try:
            wait_page(s)
            narrow(s)
            dismiss_intro(s)
            send_link(s, email)
            shows(s, f"We sent a sign-in link to {email}")
            second_launch(args, other, carried(home.back_end.last_link(email)))
            shows(s, email, timeout=30)
            shows(s, "Synced", timeout=30)
            # The name the first device gave travels with the account: the question comes with it filled in.
            field = s.find("Your name", timeout=20)
            end = time.time() + 20
            while field.prop("value") != "Dana" and time.time() < end:
                time.sleep(0.2)
            check(field.prop("value") == "Dana", f"the first device's name on the second: {field.prop('value')!r}")
            s.click("Let’s start")
            journey.gone(s, journey.NAME_DIALOG, role="dialog")
            journey.decline_bookkeeping(s)
        finally:
            s.close()
    finally:
        d2.stop()
        other.remove()


def guest_sign_out(args, home, driver):
    # A guest's account sheet from the header's Settings; signing out warns first, then the gate is back.
    s = driver.session()
    try:
        wait_page(s)
        journey.start_as_guest(s)
        s.click("Settings")
        shows(s, "Guest account")
        shows(s, "You are using Tallora as a guest.")
        time.sleep(0.5)
        screenshot(args, "account-guest-sheet-en")
        s.click(SIGN_OUT)
        shows(s, "A guest who signs out cannot come back to this data.")
        time.sleep(0.6)
        screenshot(args, "account-guest-warning-en")
        journey.alert_button(s, "Cancel").click()
        time.sleep(0.5)
        check("Guest account" in s.text() and not s.has(START_AS_GUEST), "cancel keeps the guest in")
        s.click(SIGN_OUT)
        journey.alert_button(s, "Continue anyway").click()
        shows(s, "Sign out?")
        journey.alert_button(s, SIGN_OUT).click()
        s.find(START_AS_GUEST, timeout=20)
        time.sleep(0.5)
        screenshot(args, "account-guest-signed-out-en")
        check(not s.has("Settings") and "Guest account" not in s.text(), "nothing of the program behind the gate")
    finally:
        s.close()


def change_email(args, home, driver):
    # Signed in, a new address: the confirmation link from the outbox, opened as the system would, changes it.
    old, new = "mia@example.com", "mia.new@example.com"
    s = driver.session()
    try:
        wait_page(s)
        narrow(s)
        dismiss_intro(s)
        send_link(s, old)
        shows(s, f"We sent a sign-in link to {old}")
        link_sign_in(args, home, old)
        journey.close_name_dialog(s, timeout=20)
        shows(s, old)
        s.click("Change e-mail address")
        s.type("New e-mail address", new)
        s.click("Send confirmation")
        shows(s, f"We sent a confirmation link to {new}")
        link = home.back_end.last_link(new)
        check("mode=verifyAndChangeEmail" in link, f"a confirmation link: {link}")
        second_launch(args, home, carried(link))
        alert_says(s, "Your account now uses the new address.", timeout=30)
        shows(s, new, timeout=20)
        check(old not in s.text(), "the old address is gone from the sheet")
    finally:
        s.close()


def bad_links(args, home, driver):
    """An invalid address, a made-up link, a used link, another account's link while signed in,
    and the back end down: each gives its text and changes nothing."""
    s = driver.session()
    try:
        wait_page(s)
        narrow(s)
        dismiss_intro(s)
        send_link(s, "not-an-address")
        alert_says(s, "Please enter a valid e-mail address.")
        check(home.back_end.outbox("not-an-address") == [], "nothing sent to an invalid address")
        check(at_gate(s), "still at the gate")
        send_link(s, "lee@example.com")
        shows(s, "We sent a sign-in link to lee@example.com")
        real = home.back_end.last_link("lee@example.com")
        made_up = real.replace("oobCode=", "oobCode=x")
        second_launch(args, home, carried(made_up))
        alert_says(s, "This sign-in link cannot be used", timeout=20)
        shows(s, "We sent a sign-in link to lee@example.com")
        second_launch(args, home, carried(real))
        shows(s, "lee@example.com", timeout=30)
        journey.close_name_dialog(s, timeout=10)
        journey.decline_bookkeeping(s)
        check(program_in(s), "signed in by the real link")
        # The same link again (as another arrival): refused, the account stays.
        second_launch(args, home, carried(real + "&again=1"))
        alert_says(s, "This sign-in link cannot be used", timeout=20)
        check("lee@example.com" in s.text(), "still signed in as lee")
        # Another account's link while signed in changes nothing.
        other = "kim@example.com"
        urllib.request.urlopen(urllib.request.Request(
            home.back_end.url + "/v1/auth/sendLink", method="POST", headers={"content-type": "application/json"},
            data=json.dumps({"email": other, "continueUrl": "https://tallora.pellwick.com/auth"}).encode()), timeout=10)
        second_launch(args, home, carried(home.back_end.last_link(other)))
        alert_says(s, "This sign-in link cannot be used", timeout=20)
        check("lee@example.com" in s.text() and other not in s.text(), "still signed in as lee")
        # The back end down: the network text, and the page keeps its place.
        s.click("Change e-mail address")
        home.back_end.stop()
        s.type("New e-mail address", "lee2@example.com")
        s.click("Send confirmation")
        alert_says(s, "There is no connection to the server.", timeout=30)
        check("lee@example.com" in s.text(), "the account is unchanged")
    finally:
        s.close()


def expired_link(args, home, driver):
    """A sign-in link used after its hour: its text, still at the gate with the address waiting."""
    s = driver.session()
    try:
        wait_page(s)
        narrow(s)
        dismiss_intro(s)
        send_link(s, "ivy@example.com")
        shows(s, "We sent a sign-in link to ivy@example.com")
        link = home.back_end.last_link("ivy@example.com")
        # An hour and a minute later on the back end's clock.
        home.back_end.advance_clock(61 * 60 * 1000)
        second_launch(args, home, carried(link))
        alert_says(s, "This sign-in link cannot be used", timeout=20)
        shows(s, "We sent a sign-in link to ivy@example.com")
        check(not s.has("Add new") and not s.has(SIGN_OUT), "an expired link signed in")
        # A new link works.
        if s.has("Send again"):
            s.click("Send again")
        else:
            send_link(s, "ivy@example.com")
        time.sleep(1)
        fresh = home.back_end.last_link("ivy@example.com")
        check(fresh != link, "a new link was sent")
        second_launch(args, home, carried(fresh))
        shows(s, "ivy@example.com", timeout=30)
        journey.close_name_dialog(s, timeout=10)
        check(program_in(s), "signed in by the new link")
    finally:
        s.close()


def product_bundle(number):
    """The interface the program itself embeds (web/dist), as a signed bundle would carry it, numbered `number`."""
    files = {}
    for root, _, names in os.walk(DIST):
        for name in names:
            path = os.path.join(root, name)
            files["/" + os.path.relpath(path, DIST).replace(os.sep, "/")] = open(path, "rb").read()
    build = json.loads(files["/desktop-build.json"])
    build.update({"update": str(number), "files": sorted(files)})
    files["/desktop-build.json"] = json.dumps(build).encode()
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w:gz") as tar:
        for key, data in sorted(files.items()):
            info = tarfile.TarInfo("." + key)
            info.size = len(data)
            info.mtime = int(time.time())
            tar.addfile(info, io.BytesIO(data))
    return out.getvalue()


BUILD_NUMBER = r"""
const done = arguments[arguments.length - 1];
fetch('/desktop-build.json').then((r) => r.json()).then((b) => done(b.update), () => done(null));
"""


def bundle_confirms(args, home, driver):
    # The real page, installed as bundle 180, reports its start by itself: still served at the fourth start.
    fixtures.place_bundle(home, home.key, product_bundle(180))
    for start in range(1, 5):
        s = driver.session()
        try:
            wait_page(s)
            s.find(START_AS_GUEST, timeout=30)
            check(s.execute_async(BUILD_NUMBER) == "180", f"start {start} serves the bundle")
            end = time.time() + 10
            while fixtures.read_state(home) != '{"update":180,"fails":0,"bad":0}' and time.time() < end:
                time.sleep(0.1)
            check(fixtures.read_state(home) == '{"update":180,"fails":0,"bad":0}',
                  f"start {start} confirmed: {fixtures.read_state(home)}")
            if start == 4:
                screenshot(args, "account-bundle-fourth-start")
        finally:
            s.close()
        check(fixtures.wait_gone(home, args.tallora), f"start {start} ended")


def startup_ids():
    """_NET_STARTUP_ID of every top-level window named Tallora."""
    out = subprocess.run(["xdotool", "search", "--name", "^Tallora$"], capture_output=True, text=True, timeout=10).stdout
    ids = []
    for wid in out.split():
        prop = subprocess.run(["xprop", "-id", wid, "_NET_STARTUP_ID"], capture_output=True, text=True, timeout=10).stdout
        if "=" in prop:
            ids.append(prop.split("=", 1)[1].strip().strip('"'))
    return ids


def activation_token(args, home, driver):
    # A second launch hands its activation token to the running window, which takes it for its raise.
    s = driver.session()
    try:
        wait_page(s)
        token = "e2e-launcher-1_TIME4242"
        env = dict(home.env, DESKTOP_STARTUP_ID=token)
        env.pop("XDG_ACTIVATION_TOKEN", None)
        done = subprocess.run([args.tallora], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        check(done.returncode == 0, f"second launch exit {done.returncode}")
        end = time.time() + 10
        while token not in startup_ids() and time.time() < end:
            time.sleep(0.1)
        check(token in startup_ids(), f"the window took the token: {startup_ids()}")
        # A Wayland token is preferred when the launcher gives both.
        env["XDG_ACTIVATION_TOKEN"] = "e2e-wayland-2"
        done = subprocess.run([args.tallora], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        end = time.time() + 10
        while "e2e-wayland-2" not in startup_ids() and time.time() < end:
            time.sleep(0.1)
        check("e2e-wayland-2" in startup_ids(), f"the Wayland token: {startup_ids()}")
    finally:
        s.close()


HEBREW_DOCUMENT = r"""
const done = arguments[arguments.length - 1];
const del = indexedDB.deleteDatabase('tallora');
localStorage.setItem('tallora.state.v1', JSON.stringify({ settings: { language: 'he' } }));
del.onsuccess = del.onerror = () => done('deleted');
del.onblocked = () => done('blocked');
"""


def hebrew_screens(args, home, driver):
    # The gate and the account sheet right to left, in Hebrew.
    email = "noa@example.com"
    s = driver.session()
    try:
        wait_page(s)
        # The start's own first save lands before the document is replaced.
        time.sleep(1)
        s.execute_async(HEBREW_DOCUMENT)
        s.execute("location.reload()")
        time.sleep(0.5)
        s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
        narrow(s)
        s.find("התחלה כאורח", timeout=20)
        if s.has("ברוכים הבאים", role="dialog"):
            s.keys(ESCAPE)
            journey.gone(s, "ברוכים הבאים", role="dialog")
        time.sleep(0.3)
        screenshot(args, "account-gate-he")
        send_link(s, email, "כתובת האימייל שלך", "שליחת קישור כניסה")
        shows(s, "שלחנו קישור כניסה")
        screenshot(args, "account-sent-he")
        link_sign_in(args, home, email)
        shows(s, email, timeout=30)
        journey.in_dialog(s, "איך לקרוא לך?", "סגירה", timeout=10).click()
        journey.gone(s, "איך לקרוא לך?", role="dialog")
        journey.decline_bookkeeping(s, lang="he")
        shows(s, "סונכרן", timeout=30)
        time.sleep(0.5)
        screenshot(args, "account-sheet-he")
    finally:
        s.close()


EN = {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}
SCENARIOS = {
    "guest_start": (guest_start, EN),
    "sign_in_by_link": (sign_in_by_link, EN),
    "bad_links": (bad_links, EN),
    "expired_link": (expired_link, EN),
    "change_email": (change_email, EN),
    "guest_sign_out": (guest_sign_out, EN),
    "hebrew_screens": (hebrew_screens, {}),
    "activation_token": (activation_token, EN),
    "bundle_confirms": (bundle_confirms, EN),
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
        if args.scenario == "bundle_confirms":
            home.key = fixtures.BundleKey(home.path("keys"))
            fixtures.write_test_settings(home, home.key)
        home.back_end = journey.start_back_end(home, args.tallora)
        try:
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            run(args, home, started[-1])
        finally:
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
