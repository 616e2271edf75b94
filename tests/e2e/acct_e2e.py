"""End-to-end journeys of bookkeeping in the real program under Xvfb, driven
through WebKitWebDriver by clicks and keys only: a UK sole trader sets up an
accounting core, looks at its lists and prints the period report to PDF.
Usage: acct_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import glob
import os
import shutil
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import check, screenshot  # noqa: E402
from webdriver import ELEMENT, ESCAPE, Element, WebDriverError  # noqa: E402

import journey  # noqa: E402

# A day in the UK tax year 2025/26 (the core starts it in April), the year of the sample documents.
CLOCK = "2025-06-20T10:00"
DOCS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "documents"))
EMAIL = "robin@example.com"
CLOUD_DIALOG = "Where to keep your documents"
ENV = {"LANGUAGE": "en", "LANG": "en_GB.UTF-8", "TALLORA_TEST_CLOCK": CLOCK}

HEBREW_DOCUMENT = r"""
const done = arguments[arguments.length - 1];
const raw = localStorage.getItem('tallora.state.v1');
let doc = {};
try { doc = JSON.parse(raw || '{}') || {}; } catch (e) {}
doc.settings = Object.assign({}, doc.settings, { language: 'he' });
localStorage.setItem('tallora.state.v1', JSON.stringify(doc));
const del = indexedDB.deleteDatabase('tallora');
del.onsuccess = del.onerror = () => done('deleted');
del.onblocked = () => done('blocked');
"""

# The report of the first quarter with nothing filed yet, as worked out by hand.
EMPTY_TOTALS = "Expenses: Net £0.00 · VAT £0.00 · Total £0.00"
EMPTY_INCOME = "Income: Net £0.00 · VAT £0.00 · Total £0.00"


def pause(t=0.6):
    time.sleep(t)


def close(args, s):
    if sys.exc_info()[0] is not None:
        screenshot(args, "acct-failed-" + str(int(time.time())))
    s.close()


def enter(s):
    s.wait_for("return document.readyState === 'complete' && document.getElementById('root').childElementCount > 0")
    end = time.time() + 30
    while time.time() < end and not s.has(journey.START_AS_GUEST) and not s.has("Add new"):
        time.sleep(0.2)
    if s.has(journey.START_AS_GUEST):
        journey.start_as_guest(s)


def wait_text(s, text, timeout=10):
    """Waits until the window shows the text."""
    end = time.time() + timeout
    while text not in s.text():
        if time.time() > end:
            raise WebDriverError(f"{text!r} is not on screen")
        time.sleep(0.2)


def popup_button(s, name, timeout=10):
    """The button named `name` in whichever in-page alert shows it (a guest's notice may sit above)."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const [name] = arguments;
          const boxes = [...document.querySelectorAll('[role=alert],[role=alertdialog]')].reverse();
          const label = (e) => (e.getAttribute('aria-label') || e.innerText || '').trim();
          for (const box of boxes) {
            const hits = [...box.querySelectorAll('*')].filter((e) => label(e) === name);
            if (hits.length) return hits[hits.length - 1];
          }
          return null;
        """, name)
        if el:
            return Element(s, el[ELEMENT])
        if time.time() >= end:
            raise WebDriverError(f"no {name!r} in an alert")
        time.sleep(0.1)


def set_up_uk_core(s):
    """From the program's start: the bookkeeping offer, the create sheet for the UK, every setup page."""
    # The program offers bookkeeping once after the first start; a first-run dialog may take the
    # offer's moment, and then the ready-made cores are the way in.
    try:
        popup_button(s, "Set up now", timeout=8).click()
    except WebDriverError:
        s.click("Add new")
        pause(0.4)
        s.click("Ready-made")
        s.click("Add: Bookkeeping core", timeout=10)
    s.find("New bookkeeping core", timeout=10)
    s.click("Country: United Kingdom")
    s.type("Business name (optional)", "Fern Studio")
    s.click("Reporting periods: Every quarter")
    check(s.has("Tax year: 2025/26"), "the UK tax year of the day is offered, across two years")
    s.click("Create")
    # The setup pages follow for the new core.
    wait_text(s, "Step 1 of 9")
    s.type("Business name", "Fern Studio")
    s.type("Business number", "GB123456789")
    s.click("Your role: Owner")
    s.click("Next")
    wait_text(s, "Step 2 of 9")
    s.click("Next")
    wait_text(s, "Step 3 of 9")
    s.type("VAT rate (%)", "20")
    s.click("Next")
    wait_text(s, "Step 4 of 9")
    s.type("Bank name", "Northwind Bank")
    s.type("Account number", "12345678")
    s.click("Add bank")
    check(s.has("Remove: Northwind Bank"), "the bank is listed")
    s.click("Next")
    for step in range(5, 9):
        wait_text(s, f"Step {step} of 9")
        s.click("Next")
    wait_text(s, "Step 9 of 9")
    s.click("Add a reminder to prepare each period's report?: Yes")
    s.click("Next")
    popup_button(s, "OK", timeout=10).click()
    end = time.time() + 10
    while "Step 9 of 9" in s.text() and time.time() < end:
        time.sleep(0.2)


def print_report(args, home, s, tag):
    before = set(glob.glob(os.path.join(home.env["HOME"], "**", "*.pdf"), recursive=True))
    s.click("Print to PDF")
    end = time.time() + 30
    made = []
    while time.time() < end and not made:
        made = [p for p in glob.glob(os.path.join(home.env["HOME"], "**", "*.pdf"), recursive=True) if p not in before and os.path.getsize(p) > 0]
        time.sleep(0.3)
    check(made, "the report was written as a PDF")
    pause(1)
    info = subprocess.run(["pdfinfo", made[0]], capture_output=True, text=True, timeout=30)
    check(info.returncode == 0 and "Pages:" in info.stdout, f"pdfinfo reads the report: {info.stderr}")
    qpdf = subprocess.run(["qpdf", "--check", made[0]], capture_output=True, text=True, timeout=30)
    check(qpdf.returncode == 0, f"qpdf finds the report sound: {qpdf.stdout[-300:]}")
    if args.artifacts:
        os.makedirs(args.artifacts, exist_ok=True)
        shutil.copy(made[0], os.path.join(args.artifacts, f"acct-report-{tag}.pdf"))
    return made[0]


def sign_in(args, home, s):
    """Into the program with an e-mail link, as a new user: documents need an account of one's own."""
    s.wait_for("return document.readyState === 'complete' && document.getElementById('root').childElementCount > 0")
    s.find(journey.START_AS_GUEST, timeout=30)
    if s.has(journey.WELCOME, role="dialog"):
        s.keys("\ue00c")
        journey.gone(s, journey.WELCOME, role="dialog")
    field = s.find(journey.EMAIL_FIELD)
    field.click()
    field.send_keys(EMAIL)
    s.click("Send sign-in link")
    wait_text(s, f"We sent a sign-in link to {EMAIL}", timeout=20)
    link = "tallora://open?link=" + urllib.parse.quote(home.back_end.last_link(EMAIL), safe="")
    done = subprocess.run([args.tallora, link], env=home.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    check(done.returncode == 0, f"the link was handed over: {done.stderr[-300:]!r}")
    s.type("Your name", "Robin", timeout=20)
    s.click("Let’s start")
    journey.gone(s, journey.NAME_DIALOG, role="dialog")
    # A signed-in user is asked where the cloud folder is; not now.
    end = time.time() + 8
    while time.time() < end and not s.has(CLOUD_DIALOG, role="dialog"):
        time.sleep(0.2)
    if s.has(CLOUD_DIALOG, role="dialog"):
        journey.in_dialog(s, CLOUD_DIALOG, "Close").click()
        journey.gone(s, CLOUD_DIALOG, role="dialog")


def add_documents(s, names):
    """Chooses documents in the core's file chooser (the picker's part done as WebDriver chooses files)."""
    s.wait_for("return !!document.querySelector('input[type=file][aria-label=\"Add documents\"]') || null")
    el = s.execute("return document.querySelector('input[type=file][aria-label=\"Add documents\"]')")
    check(el, "the core offers its file chooser")
    Element(s, el[ELEMENT]).send_keys("\n".join(os.path.join(DOCS, n) for n in names))


def review(s, fields, save="Save"):
    """Fills the review sheet that is open and saves it."""
    for name, value in fields:
        if value is None:
            s.click(name)
        else:
            el = s.find(name)
            el.clear()
            el.send_keys(value)
    s.click(save)


def wait_named(s, name, timeout=60):
    """Waits until an element of that name is on screen (documents are read in the background)."""
    end = time.time() + timeout
    while not s.has(name):
        if time.time() > end:
            raise WebDriverError(f"{name!r} never came")
        time.sleep(0.5)


def shows_count(s, name, n, timeout=20):
    """True once at least `n` elements of that name are drawn (a list fills after its screen opens)."""
    end = time.time() + timeout
    while len(s.find_all(name)) < n:
        if time.time() > end:
            return False
        time.sleep(0.3)
    return True


def on_screen(s, name, prefix=False, timeout=20):
    """The drawn element of the screen (not of the side menu) named `name`, or whose name starts with it."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const [name, prefix] = arguments;
          return [...document.querySelectorAll('[aria-label]')].find((e) => {
            const n = e.getAttribute('aria-label');
            const r = e.getBoundingClientRect();
            return (prefix ? n.startsWith(name) : n === name) && r.width > 0 && r.height > 0 && !e.closest('[role=tree]');
          }) || null;""", name, prefix)
        if el:
            s.execute("arguments[0].scrollIntoView({block: 'nearest'})", el)
            return Element(s, el[ELEMENT])
        if time.time() > end:
            raise WebDriverError(f"no {name!r} drawn on the screen")
        time.sleep(0.2)


settled = journey.settled


def drag_documents(args, s, supplier_count):
    """Real drags of document rows onto the lists of the books: one allowed with its undo, one refused."""
    # Only the suppliers stay open, so the dragged row and the cards it is dropped on fit the window together.
    for name in ("All expenses", "Quarter 1-2025/26", "Bank account (checking)"):
        on_screen(s, name).click()
    pause()
    general = on_screen(s, "General supplier")
    s.drag(on_screen(s, "gb-invoice 12052025"), general)
    wait_text(s, "Moved to Suppliers › General supplier")
    check(supplier_count("0") == "0", "the dragged invoice left the supplier's card")
    check(general.text().split()[-1] == "1", "the general supplier holds the dragged invoice")
    s.find_all("Undo")[0].click()
    check(supplier_count("1") == "1", "the undo of the drag puts the invoice back in the supplier's card")
    check(on_screen(s, "General supplier").text().split()[-1] == "0", "the undo takes it from the general supplier")
    # The bank statement, kept outside bookkeeping, goes to the general documents and may not be dragged on.
    on_screen(s, "Bank account (checking)").click()
    on_screen(s, "gb-bank", prefix=True).click()
    wait_text(s, "Check the document")
    pause(1.2)  # the sheet has slid in
    s.click("Keep outside bookkeeping")
    journey.gone(s, "Keep outside bookkeeping")
    on_screen(s, "Bank account (checking)").click()
    on_screen(s, "General document").click()
    bank = on_screen(s, "gb-bank", prefix=True)
    s.drag(bank, on_screen(s, "All expenses"))
    wait_text(s, "This document is kept outside bookkeeping")
    ok = popup_button(s, "OK")
    pause()
    screenshot(args, "acct-drag-refused-en")
    ok.click()
    # Refused: the statement is still only in the general documents, not in all expenses.
    on_screen(s, "General document").click()
    on_screen(s, "All expenses").click()
    pause()
    check(not s.execute("return [...document.querySelectorAll('[aria-label^=\"gb-bank\"]')].some((e) => e.getBoundingClientRect().width > 0"
                        " && !e.closest('[role=tree]'))"), "the refused statement did not go to all expenses")
    on_screen(s, "All expenses").click()

def journey_uk_documents(args, home, driver):
    s = driver.session()
    try:
        sign_in(args, home, s)
        set_up_uk_core(s)
        add_documents(s, ["gb-invoice.pdf", "us-invoice.pdf", "il-invoice.pdf", "gb-bank.pdf"])
        # Once read, the invoice shows in all expenses, in its period's list and in its supplier's card;
        # the bank statement in the bank list.
        s.click("Suppliers")
        wait_named(s, "Harbour Lane Design Ltd")
        s.click("Harbour Lane Design Ltd")
        wait_named(s, "gb-invoice 12052025", timeout=20)
        s.click("All expenses")
        pause()
        check(shows_count(s, "gb-invoice 12052025", 2), "the invoice is also in all expenses")
        settled(s, on_screen(s, "Quarter 1-2025/26")).click()
        pause()
        check(shows_count(s, "gb-invoice 12052025", 3), "the invoice is also in the first quarter's list")
        s.click("Bank account (checking)")
        s.wait_for("return !!document.querySelector('[aria-label^=\"gb-bank\"]') || null", timeout=20)
        screenshot(args, "acct-core-docs-en")
        # The class read from the invoice is corrected in the review sheet.
        s.find_all("gb-invoice 12052025")[-1].click()
        wait_text(s, "Check the document")
        pause(1.2)
        screenshot(args, "acct-review-en")
        check("1,200.00" in s.text() and "200.00" in s.text(), "the review sheet shows the amounts read")
        review(s, [("Find a class", "professional"), ("Class: Professional fees (accountant, lawyer, consultants)", None),
                   ("Topics: Expense", None), ("Topics: Invoice", None)])
        wait_text(s, "Filed in All expenses")
        # The topics chosen stay with the document.
        s.find_all("gb-invoice 12052025")[-1].click()
        wait_text(s, "Check the document")
        check(s.execute("return document.querySelector('[aria-label=\"Topics: Invoice\"]')?.getAttribute('aria-checked')") == "true", "the topic is kept")
        # The sheet is pressed once it stands still; a press that landed while it was still
        # coming in is made again, as a user would.
        settled(s, s.find("Cancel")).click()
        try:
            journey.gone(s, "Topics: Invoice", timeout=8)
        except WebDriverError:
            settled(s, s.find("Cancel")).click()
            journey.gone(s, "Topics: Invoice")
        # Its notes are added, edited, deleted and brought back, from the document's menu.
        s.find_all("Menu: gb-invoice 12052025")[-1].click()
        s.click("Notes", timeout=10)
        s.type("Write a note about this document", "Paid by transfer")
        s.click("Add the note")
        wait_text(s, "Paid by transfer")
        s.click("Edit the note")
        el = s.find("Write a note about this document")
        el.clear()
        el.send_keys("Paid by bank transfer on 14 May")
        s.click("Save the note")
        wait_text(s, "Paid by bank transfer on 14 May")
        s.click("Delete the note")
        s.find("Undo the deletion", timeout=10).click()
        wait_text(s, "Paid by bank transfer on 14 May")
        screenshot(args, "acct-notes-en")
        journey.in_dialog(s, "Notes: gb-invoice 12052025", "Close").click()
        journey.gone(s, "Write a note about this document")
        # Its information, then a move to the general documents and its undo.
        s.find_all("Menu: gb-invoice 12052025")[-1].click()
        s.click("Information", timeout=10)
        wait_text(s, "Notes: 1")
        wait_text(s, "Place: Suppliers › Harbour Lane Design Ltd")
        screenshot(args, "acct-docinfo-en")
        popup_button(s, "OK").click()
        s.find_all("Menu: gb-invoice 12052025")[-1].click()
        s.click("Move to a list", timeout=10)
        journey.in_dialog(s, "Move to which list?", "General document", timeout=10).click()
        wait_text(s, "Moved to General document")
        def supplier_count(want):
            end = time.time() + 10
            while True:
                got = s.find("Harbour Lane Design Ltd").text().split()[-1]
                if got == want or time.time() > end:
                    return got
                time.sleep(0.2)
        check(supplier_count("0") == "0", "the supplier's card gave the invoice up")
        s.find_all("Undo")[0].click()
        check(supplier_count("1") == "1", "the undo puts the invoice back in the supplier's card")
        drag_documents(args, s, supplier_count)
        s.click("Reports")
        s.click("Report period: Quarter")
        pause()
        # Worked out by hand from the three invoices: only the pound invoice counts in a pound core
        # (£1,000.00 net, £200.00 VAT, £1,200.00); the dollar and shekel ones have no exchange rate here.
        check(s.has("Expenses: Net £1,000.00 · VAT £200.00 · Total £1,200.00"), "the expense totals of the quarter")
        text = s.text()
        check("Professional fees (accountant, lawyer, consultants) · £1,200.00 · 100.0%" in text, "the corrected class carries the expense")
        check("Harbour Lane Design Ltd" in text, "the supplier is named in the rows")
        check("Documents without an exchange rate, left out: 2" in text, "the foreign invoices are named as left out")
        check("VAT due" in text, "the VAT due of the quarter is shown")
        screenshot(args, "acct-report-docs-en")
        print_report(args, home, s, "docs-en")
    finally:
        close(args, s)


def journey_uk_setup_report(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        set_up_uk_core(s)
        text = s.text()
        for name in ("Bookkeeping 2025/26 – Fern Studio", "All expenses", "Quarter 1-2025/26", "Suppliers", "Bank account (checking)", "Taxes"):
            check(name in text, f"the core shows {name!r}")
        s.click("Suppliers")
        pause()
        check(s.has("General supplier"), "the suppliers list holds the general supplier")
        screenshot(args, "acct-core-en")
        s.click("Reports")
        s.find("Report period: Two months", timeout=10)
        s.click("Report period: Quarter")
        pause()
        check(s.has(EMPTY_TOTALS), "the expense totals of the quarter")
        check(s.has(EMPTY_INCOME), "the income totals of the quarter")
        check("VAT due" in s.text(), "the VAT due of the quarter")
        screenshot(args, "acct-report-en")
        print_report(args, home, s, "en")
        # The ready-made cores offer both kinds of bookkeeping, and count the one in use.
        s.click("Add new")
        pause(0.4)
        s.click("Ready-made")
        s.find("Add: Bookkeeping core", timeout=10)
        check(s.has("Add: Household core"), "the household core is offered")
        s.find("Add: Bookkeeping core").click()
        s.find("New bookkeeping core", timeout=10)
        pause(1)
        screenshot(args, "acct-ready-en")
    finally:
        close(args, s)


def journey_hebrew_screens(args, home, driver):
    s = driver.session()
    try:
        sign_in(args, home, s)
        set_up_uk_core(s)
        add_documents(s, ["gb-invoice.pdf"])
        s.click("Suppliers")
        wait_named(s, "Harbour Lane Design Ltd")
        # The language is changed in the settings, by clicks; the core keeps its place and takes the new names.
        s.click("Settings")
        s.click("עברית", timeout=10)
        s.click("Save")
        s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
        pause(1)
        s.click("חזרה")
        pause(1)
        wait_text(s, "הנהלת חשבונות 2025/26 – Fern Studio")
        text = s.text()
        for name in ("כל ההוצאות", "ספקים", "רבעון 1-2025/26"):
            check(name in text, f"the core shows {name!r} in Hebrew")
        if not s.has("Harbour Lane Design Ltd"):
            s.click("ספקים")
        s.click("Harbour Lane Design Ltd")
        wait_named(s, "gb-invoice 12052025", timeout=20)
        screenshot(args, "acct-core-he")
        # A real drag of the invoice onto the general supplier, right to left, and its undo.
        s.drag(on_screen(s, "gb-invoice 12052025"), on_screen(s, "ספק כללי"))
        wait_text(s, "הועבר אל")
        check(on_screen(s, "ספק כללי").text().split()[-1] == "1", "the general supplier holds the dragged invoice")
        pause()
        screenshot(args, "acct-drag-he")
        s.find_all("ביטול פעולה")[0].click()
        s.wait_for("return document.querySelector('[aria-label=\"Harbour Lane Design Ltd\"]')?.innerText.trim().endsWith('1') || null")
        check(on_screen(s, "ספק כללי").text().split()[-1] == "0", "the undo takes the invoice from the general supplier")
        if not s.has("gb-invoice 12052025"):
            on_screen(s, "Harbour Lane Design Ltd").click()
        wait_named(s, "gb-invoice 12052025", timeout=20)
        s.find_all("gb-invoice 12052025")[-1].click()
        wait_text(s, "בדיקת המסמך")
        s.click("נושאים: הוצאה")
        s.find("נושאים: הוצאה", role="checkbox")
        pause(1.2)
        screenshot(args, "acct-review-he")
        s.click("ביטול")
        journey.gone(s, "נושאים: הוצאה")
        # The document's menu and its notes, right to left.
        s.find_all("תפריט: gb-invoice 12052025")[-1].click()
        s.click("הערות", timeout=10)
        s.type("כתיבת הערה על המסמך הזה", "שולם בהעברה בנקאית")
        s.click("הוספת ההערה")
        wait_text(s, "שולם בהעברה בנקאית")
        screenshot(args, "acct-notes-he")
        journey.in_dialog(s, "הערות: gb-invoice 12052025", "סגירה").click()
        journey.gone(s, "כתיבת הערה על המסמך הזה")
        s.find_all("תפריט: gb-invoice 12052025")[-1].click()
        s.find("מידע", timeout=10)
        screenshot(args, "acct-docmenu-he")
        journey.in_dialog(s, "gb-invoice 12052025", "סגירה").click()
        journey.gone(s, "מידע")
        s.click("דוחות")
        s.click("תקופת הדוח: רבעון", timeout=10)
        pause()
        wait_text(s, "1,200.00")
        screenshot(args, "acct-report-he")
    finally:
        close(args, s)


def options_of_list(s, box="Write anything down…", more="More", row="Add a smart card"):
    """The list screen's options button: the lowest one above its writing box, in the pane header."""
    top = s.find(box).rect()["y"]
    above = [e for e in s.find_all(more) if e.rect()["y"] < top]
    max(above, key=lambda e: e.rect()["y"]).click()
    s.find(row, timeout=10)


def add_finance_entry(s, kind, category, amount, names):
    """One entry on the open finance card: its kind, its category, the amount and Save."""
    s.click(kind)
    s.click(category, timeout=10)
    s.find(names["amount"], timeout=10).send_keys(amount)
    s.click(names["save"])
    journey.gone(s, names["amount"])


def journey_finance_card(args, home, driver):
    s = driver.session()
    try:
        enter(s)
        # A finance card on the Instant Memo list, with an income and two expenses of today.
        s.click("Instant")
        journey.close_inbox_intro(s)
        s.find("Write anything down…", timeout=10)
        options_of_list(s)
        s.click("Add a smart card")
        s.click("Accounting", timeout=10)
        s.type("Card name", "Home")
        s.click("Save")
        names = {"amount": "Amount", "save": "Save"}
        s.find("Income", timeout=10)
        add_finance_entry(s, "Income", "Salary", "1000", names)
        add_finance_entry(s, "Expense", "Food", "250", names)
        add_finance_entry(s, "Expense", "Other", "150.5", names)
        s.click("Show all months")
        # The year of the card: its totals, a bar per month so far and a bar per category (worked out by hand).
        s.find("All of 2025", role="radio", timeout=10)
        wait_text(s, "Balance: ₪599.50")
        text = s.text()
        for part in ("Income: ₪1,000.00", "Expense: ₪400.50", "By month", "By category", "+₪1,000.00", "−₪250.00", "−₪150.50"):
            check(part in text, f"the year shows {part!r}")
        for month in ("June", "May", "April", "March", "February", "January"):
            check(s.has(month + " 2025", role="radio"), f"{month} is a period of the year so far")
        check(not s.has("July 2025", role="radio"), "no month after today")
        check(s.has("June 2025 · Expense: ₪400.50"), "June's expense bar")
        check(s.has("January 2025 · Income: ₪0.00"), "a month without entries has an empty bar")
        screenshot(args, "acct-finance-en")
        s.click("June 2025")
        wait_text(s, "Balance: ₪599.50")
        check("By month" not in s.text(), "one month has no month bars")
        s.click("May 2025")
        wait_text(s, "Balance: ₪0.00")
        wait_text(s, "Nothing recorded in this period.")
        screenshot(args, "acct-finance-month-en")
        # The same screen right to left, after the language is changed in the settings.
        s.click("All of 2025")
        s.click("Settings")
        s.type("Name", "Robin")  # a guest names itself before the settings are saved
        s.click("עברית", timeout=10)
        s.click("Save")
        s.wait_for("return document.documentElement.getAttribute('dir') === 'rtl' || null")
        s.click("חזרה", timeout=10)
        s.find("כל שנת 2025", role="radio", timeout=10)
        wait_text(s, "לפי קטגוריה")
        text = s.text()
        for part in ("לפי חודש", "משכורת", "מזון"):
            check(part in text, f"the Hebrew year shows {part!r}")
        check(s.execute("return document.documentElement.dir") == "rtl", "right to left")
        screenshot(args, "acct-finance-he")
    finally:
        close(args, s)


SCENARIOS = {
    "uk_setup_report": (journey_uk_setup_report, ENV),
    "uk_documents": (journey_uk_documents, ENV),
    "hebrew_screens": (journey_hebrew_screens, ENV),
    "finance_card": (journey_finance_card, ENV),
}


def main():
    """Like journey.main, with the back end kept on the home so a journey can read its outbox."""
    import argparse
    from checks import run_scenario
    from webdriver import Driver, Home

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
