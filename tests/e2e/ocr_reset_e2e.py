"""Bookkeeping and the reset of all data, in the real program: a user signed in by e-mail (a guest
cannot add documents) sets up a bookkeeping core,
adds a document that is read in the background, resets all data; nothing of the bookkeeping is
left on screen, nor after a restart; taking the reset back brings the core and what was read back.
Usage: ocr_reset_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import calendar
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, run_scenario, screenshot  # noqa: E402
from webdriver import Home, WebDriverError  # noqa: E402
import journey  # noqa: E402
from acct_e2e import add_documents, set_up_uk_core, sign_in, wait_named, wait_text  # noqa: E402
from lifecycle_e2e import Launches, open_settings, shows  # noqa: E402

# A day in the UK tax year 2025/26, the year of the sample invoice.
T0 = calendar.timegm((2025, 6, 20, 10, 0, 0)) * 1000
CORE = "Bookkeeping 2025/26 – Fern Studio"
SUPPLIER = "Harbour Lane Design Ltd"
INVOICE = "gb-invoice 12052025"


def page_text(s):
    return s.execute("return document.body.innerText")


def go_home(s):
    s.click("Tallora")
    time.sleep(0.5)


def nothing_of_the_books(s, where):
    text = page_text(s)
    for name in (CORE, SUPPLIER, INVOICE, "All expenses"):
        check(name not in text, f"{where}: {name!r} is gone")


def start_reset(s):
    """From the settings screen, both questions answered; the countdown shows."""
    s.click("Reset all data")
    shows(s, "Reset all data?")
    journey.alert_button(s, "Continue").click()
    shows(s, "Are you sure?")
    journey.alert_button(s, "Reset").click()
    s.find("Resetting all data in", role="dialog", timeout=10)


def books_reset(args, home, launches):
    s = launches.open(T0)
    sign_in(args, home, s)
    set_up_uk_core(s)
    add_documents(s, ["gb-invoice.pdf"])
    # Read in the background: the invoice lands in its supplier's card.
    s.click("Suppliers")
    wait_named(s, SUPPLIER, timeout=90)
    s.click(SUPPLIER)
    wait_named(s, INVOICE, timeout=30)
    # The computed lists show it too: the recent list under the day it was added, all expenses once.
    s.click("Recently added")
    wait_text(s, "20 June 2025", timeout=10)
    check(len(s.find_all(INVOICE)) >= 2, "the invoice is in the recent list")
    time.sleep(0.4)
    screenshot(args, "books-recent-en")
    s.click("All expenses")
    end = time.time() + 10
    while len(s.find_all(INVOICE)) < 3 and time.time() < end:
        time.sleep(0.2)
    check(len(s.find_all(INVOICE)) >= 3, "the invoice is in all expenses")
    time.sleep(0.5)
    screenshot(args, "books-before-reset-en")
    # Reset all data and let the countdown run out.
    open_settings(s)
    start_reset(s)
    s.execute("window.__tlClock.advance(arguments[0])", 11_000)
    journey.gone(s, "Resetting all data in", role="dialog")
    time.sleep(1.5)
    journey.close_name_dialog(s, timeout=4)
    go_home(s)
    nothing_of_the_books(s, "after the reset")
    screenshot(args, "books-after-reset-en")
    launches.close(s)

    # A restart within the day: still nothing, and the reset can still be taken back.
    s = launches.open(T0 + 3600_000)
    journey.close_name_dialog(s, timeout=6)
    journey.decline_first_offers(s, timeout=4)
    go_home(s)
    nothing_of_the_books(s, "after a restart")
    open_settings(s)
    s.find("Take the reset back", timeout=10)
    s.click("Take the reset back")
    journey.alert_button(s, "Bring everything back").click()
    shows(s, "The data from before the reset comes back")
    journey.alert_button(s, "Yes").click()
    shows(s, "Everything is back")
    go_home(s)
    # The core is back with the document as it was read: its review shows the amounts.
    s.click(CORE, timeout=20)
    s.find("Books Manager 2025/26", timeout=20)
    # The core screen's own options (the window's bar has a button of that name too, further up).
    header = max(s.find_all("More"), key=lambda el: el.rect()["y"])
    header.click()
    s.click("Open bookkeeping", timeout=10)
    s.click("Suppliers", timeout=20)
    wait_named(s, SUPPLIER, timeout=30)
    s.click(SUPPLIER)
    wait_named(s, INVOICE, timeout=30)
    s.find_all(INVOICE)[-1].click()
    wait_text(s, "Check the document", timeout=20)
    wait_text(s, "1,200.00", timeout=20)
    time.sleep(0.8)
    screenshot(args, "books-taken-back-en")
    # The same lists right to left, in Hebrew.
    s.click("Cancel")
    journey.gone(s, "Check the document – " + INVOICE)
    s.click("Settings")
    s.click("עברית", role="button")
    journey.save_settings(s)
    shows(s, "הגדרות")
    s.click("חזרה")
    # Right after the switch the core screen is laid out again right to left; its row is pressed
    # once it stands still. The recent list is a screen of its own, loaded on first use.
    journey.settled(s, s.find("נוספו לאחרונה", timeout=20), step=0.15).click()
    try:
        wait_text(s, "20 ביוני 2025", timeout=15)
    except WebDriverError:
        if not s.has("נוספו לאחרונה"):
            raise
        journey.settled(s, s.find("נוספו לאחרונה", timeout=20), step=0.15).click()
        wait_text(s, "20 ביוני 2025", timeout=30)
    check(s.execute("return document.documentElement.getAttribute('dir')") == "rtl", "Hebrew draws right to left")
    time.sleep(0.5)
    screenshot(args, "books-recent-he")
    launches.close(s)


SCENARIOS = {"books_reset": books_reset}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(SCENARIOS))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update({"LANGUAGE": "en", "LANG": "en_GB.UTF-8"})

    def body(started):
        home.back_end = journey.start_back_end(home, args.tallora)
        try:
            try:
                SCENARIOS[args.scenario](args, home, Launches(args, home, started))
            except Exception:
                screenshot(args, f"ocr-reset-failed-{args.scenario}")
                traceback.print_exc()
                raise
        finally:
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
