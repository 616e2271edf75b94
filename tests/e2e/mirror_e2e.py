"""End-to-end journeys of the cloud-folder mirror in the real program: a member
signs in by e-mail link, chooses the folder with the host's folder picker (the
test build answers it from TALLORA_TEST_PICK_FOLDER), and files put into,
renamed or moved in the folder by shell commands come back into the program.
Passes run on their own or when the test clock is moved; never by waiting for
real time to pass.
Usage: mirror_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import os
import shutil
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ESCAPE, WebDriverError  # noqa: E402
from checks import check, screenshot  # noqa: E402
import fixtures  # noqa: E402
import journey  # noqa: E402

SEND_LINK = "Send sign-in link"
CHOOSER = "Where to keep your documents"
PERIODIC_MS = 121_000


def pdf(text):
    """A one-page PDF told apart by its title, with a correct cross-reference table."""
    objs = [
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Title (" + text + ") >>",
    ]
    out = b"%PDF-1.4\n"
    offsets = []
    for i, body in enumerate(objs, 1):
        offsets.append(len(out))
        out += f"{i} 0 obj\n{body}\nendobj\n".encode()
    xref = len(out)
    out += f"xref\n0 {len(objs) + 1}\n0000000000 65535 f \n".encode()
    for off in offsets:
        out += f"{off:010d} 00000 n \n".encode()
    out += f"trailer\n<< /Size {len(objs) + 1} /Root 1 0 R /Info 4 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    return out


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && document.getElementById('root').childElementCount > 0"
               " && !!document.documentElement.getAttribute('dir')")


def shows(s, text, timeout=20):
    end = time.time() + timeout
    while text not in s.execute("return document.body.innerText"):
        if time.time() > end:
            raise WebDriverError(f"{text!r} is not on screen: {s.text()[:400]!r}")
        time.sleep(0.1)


def until(what, test, timeout=30):
    """Waits for an effect of the program (a pass it already started), not for a timer."""
    end = time.time() + timeout
    while not test():
        if time.time() > end:
            raise WebDriverError(f"timed out: {what}")
        time.sleep(0.2)


def sign_in(args, home, s, email):
    """By the e-mail link, as a member signs in; the name dialog is closed."""
    wait_page(s)
    s.find(journey.START_AS_GUEST, timeout=30)
    if s.has(journey.WELCOME, role="dialog"):
        s.keys(ESCAPE)
        journey.gone(s, journey.WELCOME, role="dialog")
    field = s.find(journey.EMAIL_FIELD)
    field.click()
    field.send_keys(email)
    s.click(SEND_LINK)
    shows(s, f"We sent a sign-in link to {email}")
    link = home.back_end.last_link(email)
    carried = "tallora://open?link=" + urllib.parse.quote(link, safe="")
    done = subprocess.run([args.tallora, carried], env=home.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
    check(done.returncode == 0, f"second launch exit {done.returncode}")
    # A new account is asked for its name.
    answer_name(s, email.split("@")[0].capitalize())


def answer_name(s, name, timeout=60):
    """Types the name and presses "Let’s start"; while the question is still there (the press landed on
    a screen still drawing, an offer came over it, or the account's other device filled the field
    meanwhile) it is answered again, as a user would."""
    s.find("Your name", timeout=30)
    end = time.time() + timeout
    while True:
        try:
            field = s.find("Your name", timeout=5)
            field.click()
            field.clear()
            field.send_keys(name)
            s.click("Let’s start", timeout=5)
        except WebDriverError as e:
            if not s.has(journey.NAME_DIALOG, role="dialog"):
                return
            if "intercepted" in str(e):
                journey.decline_first_offers(s, timeout=3)
            elif time.time() > end:
                raise
        try:
            journey.gone(s, journey.NAME_DIALOG, role="dialog", timeout=8)
            return
        except WebDriverError:
            if time.time() > end:
                raise


def advance(s, ms):
    s.execute("window.__tlClock.advance(arguments[0])", ms)


def answer_first_run(s):
    """The bookkeeping offer a new member gets once: "Later"."""
    if s.has("Set up bookkeeping?") or s.has("להקים הנהלת חשבונות?"):
        journey.alert_button(s, "Later" if s.has("Later") else "אחר כך").click()
        time.sleep(0.4)


def open_settings(s, gear="Settings"):
    for _ in range(3):
        answer_first_run(s)
        try:
            s.click(gear, role="button", timeout=20)
            return
        except WebDriverError as e:
            if "intercepted" not in str(e):
                raise
            time.sleep(0.5)
    s.click(gear, role="button", timeout=20)


def card_in_view(s, name):
    s.execute("const el = document.querySelector('[aria-label=\"' + arguments[0] + '\"][role=group]');"
              " if (el) el.scrollIntoView({block: 'center'});", name)
    time.sleep(0.4)


def product(home):
    return home.path("cloud", "Tallora")


def files_under(root):
    out = []
    for base, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        out += [os.path.relpath(os.path.join(base, n), root) for n in names if not n.startswith(".")]
    return sorted(out)


def choose_the_folder(s):
    """The chooser opens by itself for a member without a folder; Google Drive asks the host's folder picker."""
    s.find(CHOOSER, role="dialog", timeout=20)
    s.click("Google Drive", role="button")
    journey.gone(s, CHOOSER, role="dialog")


def choose_and_import(args, home, driver):
    # 1 and 3: a folder is chosen; PDFs put into two new folders from outside become lists and cards,
    # and their folders are arranged under "Instant Folders".
    s = driver.session()
    try:
        sign_in(args, home, s, "dana@example.com")
        choose_the_folder(s)
        root = product(home)
        until("the owner record", lambda: os.path.exists(os.path.join(root, ".tallora", "owner.json")))
        open_settings(s)
        shows(s, "In \u2068cloud \u203a Tallora\u2069: 0 files")
        os.makedirs(os.path.join(root, "Bills"))
        os.makedirs(os.path.join(root, "Taxes"))
        with open(os.path.join(root, "Bills", "power.pdf"), "wb") as f:
            f.write(pdf("power"))
        with open(os.path.join(root, "Taxes", "return.pdf"), "wb") as f:
            f.write(pdf("return"))
        with open(os.path.join(root, "Taxes", "notes.txt"), "w") as f:
            f.write("not a document")
        advance(s, PERIODIC_MS)
        shows(s, "In \u2068cloud \u203a Tallora\u2069: 2 files", timeout=30)
        until("the list folders under Instant Folders",
              lambda: files_under(root) == ["Instant Folders/Bills/power.pdf", "Instant Folders/Taxes/notes.txt",
                                             "Instant Folders/Taxes/return.pdf"])
        card_in_view(s, "Cloud folder")
        screenshot(args, "mirror-settings-en")
        # Nothing is ever written outside the chosen folder.
        check(sorted(os.listdir(home.path("cloud"))) == ["Tallora"], "only the product folder in the picked folder")
    finally:
        s.close()
    check(fixtures.wait_gone(home, args.tallora), "the program ended")
    # After a restart the folder is reconnected on its own and nothing is imported twice.
    s = driver.session()
    try:
        wait_page(s)
        open_settings(s)
        shows(s, "In \u2068cloud \u203a Tallora\u2069: 2 files", timeout=30)
        advance(s, PERIODIC_MS)
        time.sleep(1.5)
        shows(s, "In \u2068cloud \u203a Tallora\u2069: 2 files")
        check(len(files_under(product(home))) == 3, "no file doubled after a restart")
        # The card in Hebrew, right to left.
        s.click("עברית", role="button")
        shows(s, "Unsaved changes")
        # The bar slides in; a press during its slide lands on its shadow.
        for _ in range(5):
            time.sleep(0.6)
            try:
                s.click("Save", role="button")
            except WebDriverError:
                pass
            if s.execute("return document.documentElement.dir") == "rtl":
                break
        shows(s, "תיקייה בענן", timeout=20)
        check(s.execute("return document.documentElement.dir") == "rtl", "Hebrew draws right to left")
        shows(s, "קבצים")
        card_in_view(s, "תיקייה בענן")
        screenshot(args, "mirror-settings-he")
    finally:
        s.close()


def follow_moves(args, home, driver):
    # 2: a file renamed and moved into another list's folder by shell commands is followed, not written back.
    s = driver.session()
    try:
        sign_in(args, home, s, "lee@example.com")
        choose_the_folder(s)
        root = product(home)
        until("the owner record", lambda: os.path.exists(os.path.join(root, ".tallora", "owner.json")))
        for name, text in (("Bills", "power"), ("Taxes", "return")):
            os.makedirs(os.path.join(root, name))
            with open(os.path.join(root, name, text + ".pdf"), "wb") as f:
                f.write(pdf(text))
        open_settings(s)
        advance(s, PERIODIC_MS)
        shows(s, "In \u2068cloud \u203a Tallora\u2069: 2 files", timeout=30)
        until("arranged", lambda: files_under(root) == ["Instant Folders/Bills/power.pdf", "Instant Folders/Taxes/return.pdf"])
        shutil.move(os.path.join(root, "Instant Folders", "Bills", "power.pdf"),
                    os.path.join(root, "Instant Folders", "Taxes", "electricity.pdf"))
        advance(s, PERIODIC_MS)
        time.sleep(1.5)
        advance(s, PERIODIC_MS)
        time.sleep(1.5)
        shows(s, "In \u2068cloud \u203a Tallora\u2069: 2 files", timeout=30)
        check("missing" not in s.text(), "the moved file is not counted as missing")
        check(files_under(root) == ["Instant Folders/Taxes/electricity.pdf", "Instant Folders/Taxes/return.pdf"],
              f"the program follows the move and writes nothing back: {files_under(root)}")
        # A deleted file is missing, not written again; the prompt asks what to do.
        os.remove(os.path.join(root, "Instant Folders", "Taxes", "return.pdf"))
        advance(s, PERIODIC_MS)
        shows(s, "1 file missing from the folder", timeout=30)
        s.find("Files deleted from the folder", role="dialog", timeout=20)
        time.sleep(0.6)
        screenshot(args, "mirror-gone-en")
        s.click("Put the files back", role="button")
        advance(s, PERIODIC_MS)
        until("the file written back", lambda: os.path.exists(os.path.join(root, "Instant Folders", "Taxes", "return.pdf")))
    finally:
        s.close()


def put_in(s, folder, name):
    """Another program (here: the shell) puts a PDF into the folder; the next pass takes it in."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".pdf"), "wb") as f:
        f.write(pdf(name))
    advance(s, PERIODIC_MS)


def status_count(s):
    import re
    m = re.search(r"In \u2068[^\u2069]*\u2069: (\d+) files?", s.execute("return document.body.innerText"))
    return int(m.group(1)) if m else None


def two_installations(args, home, driver):
    # 4: two home folders, one shared folder (as two computers syncing one cloud drive), one account:
    # a document that arrives on each shows on both, once; a file both see before the other's card
    # reaches them is taken in by both, and one card of it stays on both.
    from webdriver import Driver, Home
    other = Home()
    other.env.update({k: v for k, v in home.env.items() if k in ("LANGUAGE", "LANG", "TALLORA_TEST_CLOCK", "TALLORA_TEST_PICK_FOLDER")})
    journey.use_back_end(other, home.back_end)
    other.back_end = home.back_end
    second = Driver(args.tallora, other, other.path("driver.log"))
    shared = os.path.join(home.env["TALLORA_TEST_PICK_FOLDER"], "Tallora")
    titles = ("From A", "From B", "Seen by both")
    a = b = None
    try:
        a = driver.session()
        sign_in(args, home, a, "kim@example.com")
        choose_the_folder(a)
        until("A's owner record", lambda: os.path.exists(os.path.join(shared, ".tallora", "owner.json")))
        b = second.session()
        sign_in(args, other, b, "kim@example.com")
        choose_the_folder(b)
        for s in (a, b):
            open_settings(s)
            shows(s, "In \u2068cloud \u203a Tallora\u2069: 0 files", timeout=30)
        put_in(a, os.path.join(shared, "Instant Files"), "From A")
        until("A took its document in", lambda: status_count(a) == 1)
        put_in(b, os.path.join(shared, "Instant Files"), "From B")
        until("B took its document in", lambda: status_count(b) is not None and status_count(b) >= 1)
        for s in (a, b):
            converge(s, 2)
        # A third file while the account's server is out of reach (the cloud drive still syncs the
        # folder): each installation takes it in, and neither has the other's card yet.
        data, port = home.back_end.data, home.back_end.port
        home.back_end.stop()
        put_in(a, os.path.join(shared, "Instant Files"), "Seen by both")
        advance(b, PERIODIC_MS)
        for s in (a, b):
            converge(s, 3)
        home.back_end = other.back_end = journey.BackEnd(journey.server_binary(args.tallora), data, port=port)
        for s in (a, b):
            journey.click_past_offers(s, "Instant Files", timeout=20)
        # Once the cards meet, each installation shows every document once; the second card of the
        # file both took in waits in the trash (the cards travel through the account too).
        # Settled means seen so twice in a row with passes between: a card still on its way would
        # show up twice for a moment before the next pass puts it in the trash.
        end = time.time() + 90
        settled = 0
        while time.time() < end and settled < 2:
            settled = settled + 1 if all(once(s, titles) and binned(s, "Seen by both") for s in (a, b)) else 0
            for s in (a, b):
                advance(s, PERIODIC_MS)
            time.sleep(1.5)
        for s in (a, b):
            text = s.execute("return document.body.innerText")[-400:]
            check(once(s, titles), f"each document once: {text!r}")
            check(binned(s, "Seen by both"), f"the second card of one file in the trash: {text!r}")
        screenshot(args, "mirror-two-installations")
        check(files_under(shared) == ["Instant Files/" + t + ".pdf" for t in titles], f"each file once: {files_under(shared)}")
    finally:
        for s in (a, b):
            if s:
                s.close()
        second.stop()
        other.remove()


def once(s, titles):
    """Each title once among the live documents (copies the mirror made twice go to the trash section below)."""
    text = s.execute("return document.body.innerText").split("Deleted documents")[0]
    return all(text.count(t) == 1 for t in titles)


def binned(s, title):
    """The title once in the trash section below the live documents."""
    parts = s.execute("return document.body.innerText").split("Deleted documents")
    return len(parts) == 2 and parts[1].count(title) == 1


def converge(s, count):
    """Moves the test clock past the periodic pass until the card counts `count` mirrored files."""
    end = time.time() + 60
    while time.time() < end and status_count(s) != count:
        advance(s, PERIODIC_MS)
        time.sleep(1.5)
    check(status_count(s) == count, f"{count} documents mirrored: {status_count(s)}")


def place_in_lists(args, home, driver):
    # 1: two documents are put into two lists in the program; both files go under their lists' folder names.
    s = driver.session()
    try:
        sign_in(args, home, s, "noa@example.com")
        choose_the_folder(s)
        root = product(home)
        until("the owner record", lambda: os.path.exists(os.path.join(root, ".tallora", "owner.json")))
        for name in ("Bills", "Taxes"):
            os.makedirs(os.path.join(root, name))
        for name in ("Power", "Return"):
            with open(os.path.join(root, name + ".pdf"), "wb") as f:
                f.write(pdf(name))
        open_settings(s)
        advance(s, PERIODIC_MS)
        shows(s, "In \u2068cloud \u203a Tallora\u2069: 2 files", timeout=30)
        until("unplaced documents in Instant Files",
              lambda: files_under(root) == ["Instant Files/Power.pdf", "Instant Files/Return.pdf"])
        # The bookkeeping offer may come up over the screen just now: answered, then clicked again.
        journey.click_past_offers(s, "Instant Files", timeout=20)
        for doc, target in (("Power", "Bills"), ("Return", "Taxes")):
            answer_first_run(s)
            s.click(f"Menu: {doc}", role="button", timeout=20)
            s.click("Move to a list", timeout=10)
            s.click(target, timeout=10)
            journey.gone(s, "Move to which list?")
        until("both files under their lists' folders",
              lambda: files_under(root) == ["Instant Folders/Bills/Power.pdf", "Instant Folders/Taxes/Return.pdf"])
        time.sleep(0.4)
        screenshot(args, "mirror-placed-en")
    finally:
        s.close()


def kill_program(args, home):
    """Ends this test's program at once (SIGKILL, by its process id), as a crash or power cut would."""
    import signal
    for pid in fixtures.tallora_pids(home, args.tallora):
        os.kill(pid, signal.SIGKILL)
    check(fixtures.wait_gone(home, args.tallora), "the program is gone")


def killed_mid_pass(args, home, driver):
    # The program is killed in the middle of a pass, at two points; after a restart the pass
    # completes and every document is present once, in the program and in the folder.
    first = [f"Doc {i:03d}" for i in range(1, 31)]
    second = [f"Scan {i:03d}" for i in range(1, 61)]
    names = first + second
    root = product(home)

    def put(batch):
        for n in batch:
            with open(os.path.join(root, n + ".pdf"), "wb") as f:
                f.write(pdf(n))

    def quietly_close(s):
        try:
            s.close()
        except Exception:  # the program is gone already
            pass

    s = driver.session()
    try:
        sign_in(args, home, s, "ari@example.com")
        choose_the_folder(s)
        until("the owner record", lambda: os.path.exists(os.path.join(root, ".tallora", "owner.json")))
        put(first)
        open_settings(s)
        advance(s, PERIODIC_MS)
        # First point: the documents are read and added, the pass begins to make folders.
        until("the pass making folders", lambda: os.path.isdir(os.path.join(root, "Instant Files")), timeout=60)
        kill_program(args, home)
    finally:
        quietly_close(s)
    check(fixtures.wait_gone(home, args.tallora), "the program ended")

    # Second point: a pass has moved some of the new files into place, not all.
    import threading
    moved = lambda: len([p for p in files_under(root) if p.startswith("Instant Files/Scan")])
    caught = []

    def watch():
        end = time.time() + 60
        while time.time() < end:
            n = moved()
            if n:
                kill_program(args, home)
                caught.append(n)
                return
            time.sleep(0.003)

    s = driver.session()
    try:
        wait_page(s)
        open_settings(s)
        until("the pass after the restart", lambda: status_count(s) is not None, timeout=60)
        put(second)
        watcher = threading.Thread(target=watch)
        watcher.start()
        advance(s, PERIODIC_MS)
        watcher.join()
    finally:
        quietly_close(s)
    check(caught and caught[0] < len(second), f"killed while moving files: {caught}")
    check(fixtures.wait_gone(home, args.tallora), "the program ended")

    s = driver.session()
    try:
        wait_page(s)
        open_settings(s)
        end = time.time() + 90
        while time.time() < end and status_count(s) != len(names):
            advance(s, PERIODIC_MS)
            time.sleep(1.5)
        check(status_count(s) == len(names), f"every document mirrored: {status_count(s)}")
        check(files_under(root) == sorted(f"Instant Files/{n}.pdf" for n in names), f"each file once: {files_under(root)}")
        s.click("Instant Files", timeout=20)
        for n in names:
            shows(s, n)
        text = s.execute("return document.body.innerText")
        doubled = [n for n in names if text.count(n) != 1]
        check(not doubled, f"documents shown more than once: {doubled}")
    finally:
        s.close()


def scenarios():
    base = {"LANGUAGE": "en", "LANG": "en_US.UTF-8", "TALLORA_TEST_CLOCK": "2026-12-01T10:00"}
    return {
        "choose_and_import": (choose_and_import, base),
        "place_in_lists": (place_in_lists, base),
        "follow_moves": (follow_moves, base),
        "two_installations": (two_installations, base),
        "killed_mid_pass": (killed_mid_pass, base),
    }


def main():
    import argparse
    from checks import run_scenario
    from webdriver import Driver, Home

    table = scenarios()
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(table))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    run, env = table[args.scenario]
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update(env)
    os.makedirs(home.path("cloud"))
    home.env["TALLORA_TEST_PICK_FOLDER"] = home.path("cloud")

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
