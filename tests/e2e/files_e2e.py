"""End-to-end journeys of Instant Files in the real program under Xvfb: files
dropped in from another program's window, the viewer and its zoom, the page
editor, sending a document by e-mail to a second user, dragging a card out
onto another program, and a JPEG becoming a one-page PDF.
Usage: files_e2e.py <scenario> --tallora <path> --drop-source <path> --drop-target <path> [--artifacts <dir>]"""
import argparse
import hashlib
import json
import os
import select
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ELEMENT, ESCAPE, Driver, Home, WebDriverError  # noqa: E402
from checks import Failed, check, run_scenario, screenshot  # noqa: E402
import journey  # noqa: E402
import account_e2e as account  # noqa: E402
import sharing_e2e as sharing  # noqa: E402

EN = {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}
HE = {"LANGUAGE": "he", "LANG": "he_IL.UTF-8"}
FAY = "fay@example.com"
GUS = "gus@example.com"

TEXTS = {
    "en": {"files": "Instant Files", "drop": "Drop files here to add them", "zoom_in": "Zoom in", "zoom_out": "Zoom out", "close": "Close",
           "pages": "Edit the pages", "rotate": "Rotate", "save": "Save the pages", "page": "Page {}",
           "menu": "Menu: {}", "send": "Send by e-mail", "address": "E-mail address", "send_now": "Send",
           "accept": "Accept: {}", "delete": "Delete", "restore": "Restore: {}"},
    "he": {"files": "Instant Files", "drop": "אפשר לשחרר כאן קבצים כדי להוסיף אותם", "zoom_in": "הגדלה", "zoom_out": "הקטנה", "close": "סגירה",
           "pages": "עריכת העמודים", "page": "עמוד {}", "menu": "תפריט: {}"},
}


# ---------- fixtures ----------

def make_pdf(path, pages):
    """A small valid PDF: one page per (width, height, text), Helvetica text near the top."""
    objs = []

    def add(body):
        objs.append(body)
        return len(objs)

    font = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    pages_id = len(objs) + 1 + 2 * len(pages)
    kids = []
    for w, h, text in pages:
        stream = f"BT /F1 28 Tf 30 {h - 60} Td ({text}) Tj ET".encode()
        content = add(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream")
        kids.append(add(f"<< /Type /Page /Parent {pages_id} 0 R /MediaBox [0 0 {w} {h}] "
                        f"/Resources << /Font << /F1 {font} 0 R >> >> /Contents {content} 0 R >>".encode()))
    add(f"<< /Type /Pages /Kids [{' '.join(f'{k} 0 R' for k in kids)}] /Count {len(kids)} >>".encode())
    catalog = add(f"<< /Type /Catalog /Pages {pages_id} 0 R >>".encode())
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objs, 1):
        offsets.append(len(out))
        out += f"{i} 0 obj\n".encode() + body + b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objs) + 1}\n0000000000 65535 f \n".encode()
    for off in offsets:
        out += f"{off:010d} 00000 n \n".encode()
    out += f"trailer\n<< /Size {len(objs) + 1} /Root {catalog} 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    with open(path, "wb") as f:
        f.write(out)
    return path


THREE_PAGES = [(300, 400, "One"), (320, 400, "Two"), (500, 300, "Three")]


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def pdfinfo(path, *extra):
    done = subprocess.run(["pdfinfo", *extra, path], capture_output=True, text=True, timeout=30)
    check(done.returncode == 0, f"pdfinfo failed on {path}: {done.stderr}")
    return done.stdout


def page_facts(info):
    """{page: (size text, rotation)} from pdfinfo's page lines."""
    import re
    sizes = {int(m[1]): m[2] for m in re.finditer(r"^Page\s+(\d+) size:\s+(.+?) pts", info, re.M)}
    rots = {int(m[1]): int(m[2]) for m in re.finditer(r"^Page\s+(\d+) rot:\s+(\d+)", info, re.M)}
    return {n: (sizes[n], rots.get(n, 0)) for n in sizes}


def qpdf_check(path):
    done = subprocess.run(["qpdf", "--check", path], capture_output=True, text=True, timeout=30)
    check(done.returncode == 0, f"qpdf --check failed: {done.stdout[-600:]} {done.stderr[-300:]}")


# ---------- other programs' windows ----------

def xdo(*a):
    subprocess.run(["xdotool", *[str(x) for x in a]], check=True, timeout=20)


class Helper:
    """A small GTK program of the test (drop source or drop target) that reports on its output."""

    def __init__(self, argv, env):
        self.proc = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, bufsize=0)

    def line(self, timeout=20):
        buf = b""
        end = time.time() + timeout
        while not buf.endswith(b"\n"):
            check(select.select([self.proc.stdout], [], [], max(0, end - time.time()))[0], "the helper window is silent")
            b = os.read(self.proc.stdout.fileno(), 1)
            check(b, "the helper window ended")
            buf += b
        return buf.decode().strip()

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def screen_point(s, el):
    """Where the middle of a page element is on the screen."""
    win = s.window_rect()
    r = el.rect()
    return int(win["x"] + r["x"] + r["width"] / 2), int(win["y"] + r["y"] + r["height"] / 2)


def glide(x0, y0, x1, y1, steps=12):
    for i in range(1, steps + 1):
        xdo("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        time.sleep(0.06)


def drop_files(args, home, s, paths, onto):
    """Drags the files from the drop-source window and lets go over the element `onto`, as a user does."""
    src = Helper([args.drop_source, *paths], home.env)
    try:
        check(src.line() == "READY", "drop source on screen")
        time.sleep(0.3)
        x1, y1 = screen_point(s, onto)
        xdo("mousemove", 75, 75)
        time.sleep(0.2)
        xdo("mousedown", 1)
        glide(75, 75, 140, 140, 4)
        glide(140, 140, x1, y1)
        time.sleep(0.4)
        xdo("mousemove", x1 + 3, y1 + 3)
        time.sleep(0.3)
        xdo("mouseup", 1)
        check(src.line() == "SENT", "the drop source served the drop")
    finally:
        src.stop()


# ---------- the program ----------

def t(lang, key, *a):
    return TEXTS[lang][key].format(*a)


def open_files(s, lang="en"):
    sharing.press(s, t(lang, "files"))
    s.find(t(lang, "drop"), role="region", timeout=20)
    time.sleep(0.5)


def drop_zone(s, lang="en"):
    return s.find(t(lang, "drop"), role="region")


def tile(s, title, timeout=30):
    return s.find(title, role="button", timeout=timeout)


def into_frame(s, name):
    """Switches into the viewer frame titled `name`; back with out_of_frame."""
    el = s.execute("return [...document.querySelectorAll('iframe')].find((f) => f.title === arguments[0]) || null", name)
    check(el, f"no viewer frame titled {name!r}")
    s._call("POST", "/frame", {"id": {ELEMENT: el[ELEMENT]}})


def out_of_frame(s):
    s._call("POST", "/frame", {"id": None})


def viewer_pages(s, name):
    """The viewer's page boxes: [width, height, drawn] each, read inside its frame."""
    into_frame(s, name)
    try:
        return s.execute("return [...document.querySelectorAll('.pg')].map((p) => [p.offsetWidth, p.offsetHeight, !!p.querySelector('canvas')])")
    finally:
        out_of_frame(s)


def wait_viewer(s, name, lang="en", timeout=30):
    s.wait_for("return [...document.querySelectorAll('iframe')].some((f) => f.title === %s)" % json.dumps(name), timeout=timeout)
    s.find(t(lang, "zoom_in"), timeout=timeout)
    end = time.time() + timeout
    while time.time() < end:
        boxes = viewer_pages(s, name)
        if boxes and boxes[0][2]:
            return boxes
        time.sleep(0.3)
    raise Failed("the viewer never drew page 1")


# Prompts other parts of the program raise after a start: where to keep documents, bookkeeping.
PROMPTS = {
    "en": (("Where to keep your documents", "Keep your documents in a cloud folder"), "Close", "Later"),
    "he": (("איפה לשמור את המסמכים", "שמירת המסמכים בתיקייה בענן"), "סגירה", "אחר כך"),
}

CLOSE_PROMPTS = r"""
const [titles, close, later] = arguments;
let n = 0;
for (const d of document.querySelectorAll('[role=dialog][aria-modal]')) {
  if (!titles.includes(d.getAttribute('aria-label'))) continue;
  const b = [...d.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === close);
  if (b) { b.click(); n++; }
}
for (const box of document.querySelectorAll('[role=alert],[role=alertdialog]')) {
  const b = [...box.querySelectorAll('*')].filter((e) => (e.getAttribute('aria-label') || e.innerText || '').trim() === later).pop();
  if (b) { b.click(); n++; }
}
return n;
"""


def calm(s, lang="en", wait=4.0):
    """Closes the start-up prompts as a user would, for `wait` seconds."""
    titles, close, later = PROMPTS[lang]
    end = time.time() + wait
    while time.time() < end:
        if s.execute(CLOSE_PROMPTS, list(titles), close, later):
            time.sleep(0.5)
        time.sleep(0.25)


def signed_in(args, home, s, email=FAY, name="Fay", rect=(None, None, 1400, 900)):
    sharing.sign_in(args, home, s, email, name)
    x, y, w, h = rect
    if x is None:
        s.set_window_rect(w, h)
    else:
        s._call("POST", "/window/rect", {"x": x, "y": y, "width": w, "height": h})
    calm(s)


def shot(args, s, name):
    sharing.page_shot(args, s, name)


def added_by_drop(args, home, s, path, title, lang="en"):
    open_files(s, lang)
    drop_files(args, home, s, [path], drop_zone(s, lang))
    el = tile(s, title)
    calm(s, lang, 1.0)
    return el


# ---------- journeys ----------

def drop_open_zoom(args, home, s):
    # A three-page PDF dropped from another window becomes a card; it opens on page 1 and zooms in.
    signed_in(args, home, s)
    pdf = make_pdf(home.path("Lease.pdf"), THREE_PAGES)
    added_by_drop(args, home, s, pdf, "Lease")
    shot(args, s, "files-instant-en")
    sharing.press(s, "Lease")
    boxes = wait_viewer(s, "Lease")
    check(len(boxes) == 3, f"three pages in the viewer: {boxes}")
    w0 = boxes[0][0]
    shot(args, s, "files-viewer-en")
    s.click("Zoom in")
    end = time.time() + 10
    while time.time() < end and viewer_pages(s, "Lease")[0][0] <= w0:
        time.sleep(0.2)
    w1 = viewer_pages(s, "Lease")[0][0]
    check(abs(w1 / w0 - 1.25) < 0.02, f"zoom in made page 1 {w1} wide from {w0}")
    s.click("Close")
    tile(s, "Lease")


def drag_out_to_target(args, home, s, title):
    """Drags the card out of the window onto the drop-target window; the file path that arrived."""
    calm(s, wait=1.5)
    target = Helper([args.drop_target], home.env)
    try:
        check(target.line() == "READY", "drop target on screen")
        el = tile(s, title)
        x0, y0 = screen_point(s, el)
        xdo("mousemove", x0, y0)
        time.sleep(0.3)
        xdo("mousedown", 1)
        time.sleep(0.3)
        glide(x0, y0, 75, 75, 16)
        time.sleep(1.5)
        glide(75, 75, 70, 80, 3)
        time.sleep(0.4)
        xdo("mouseup", 1)
        uris = []
        while True:
            line = target.line(timeout=30)
            if line == "END":
                break
            uris.append(line)
        check(len(uris) == 1 and uris[0].startswith("file://"), f"dropped {uris}")
        return urllib.parse.unquote(uris[0][len("file://"):])
    finally:
        target.stop()


def page_editor(args, home, s):
    # Page 3 moved first and rotated; saved; the viewer shows the new order; the stored bytes are a valid PDF.
    signed_in(args, home, s)
    pdf = make_pdf(home.path("Report.pdf"), THREE_PAGES)
    added_by_drop(args, home, s, pdf, "Report")
    sharing.press(s, t("en", "menu", "Report"))
    sharing.press(s, "Edit the pages")
    s.find("Page 3", timeout=20)
    # The page images arrive from the hidden renderer.
    s.wait_for("return document.querySelectorAll('[role=dialog] img').length >= 3", timeout=30)
    s.drag(s.find("Page 3"), s.find("Page 1"), dx=-40)
    time.sleep(0.6)
    shot(args, s, "files-pages-moved-en")
    # The first slot now holds what was page 3 (the wide one): select it and rotate.
    s.click("Page 1")
    s.click("Rotate")
    time.sleep(0.3)
    shot(args, s, "files-pages-editor-en")
    s.click("Save the pages")
    journey.gone(s, "Save the pages")
    sharing.press(s, "Report")
    boxes = wait_viewer(s, "Report")
    check(len(boxes) == 3, f"three pages after saving: {boxes}")
    # Page 1 is now the 500 x 300 page turned upright; page 2 the old first page.
    check(boxes[0][1] > boxes[0][0], f"page 1 is the rotated landscape page: {boxes}")
    check(abs(boxes[0][0] / boxes[0][1] - 300 / 500) < 0.02, f"page 1 proportions {boxes[0]}")
    check(abs(boxes[1][0] / boxes[1][1] - 300 / 400) < 0.02, f"page 2 is the old page 1: {boxes[1]}")
    s.click("Close")
    # The stored document, handed out as a user would take it, is a valid PDF in the new order.
    got = drag_out_to_target(args, home, s, "Report")
    qpdf_check(got)
    facts = page_facts(pdfinfo(got, "-f", "1", "-l", "3"))
    check(facts == {1: ("500 x 300", 90), 2: ("300 x 400", 0), 3: ("320 x 400", 0)}, f"new order and rotation: {facts}")
    text = subprocess.run(["pdftotext", "-f", "1", "-l", "1", got, "-"], capture_output=True, text=True, timeout=30).stdout
    check("Three" in text, f"page 1 reads {text!r}")


def drag_card_out(args, home, s):
    # The card dragged out of the window lands on another program as the same PDF file.
    signed_in(args, home, s)
    pdf = make_pdf(home.path("Invoice 7.pdf"), THREE_PAGES[:2])
    added_by_drop(args, home, s, pdf, "Invoice 7")
    got = drag_out_to_target(args, home, s, "Invoice 7")
    check(os.path.basename(got) == "Invoice 7.pdf", f"the file arrived as {got}")
    check(sha256(got) == sha256(pdf), "the same bytes arrived")
    qpdf_check(got)


def add_jpeg(args, home, s):
    # A JPEG dropped in becomes a one-page PDF card.
    signed_in(args, home, s)
    jpg = home.path("Receipt.jpg")
    subprocess.run(["convert", "-size", "600x400", "xc:#FFC9A8", "-fill", "#7A0F2E", "-draw", "rectangle 50,50 550,350", jpg],
                   check=True, timeout=30)
    added_by_drop(args, home, s, jpg, "Receipt")
    got = drag_out_to_target(args, home, s, "Receipt")
    check(os.path.basename(got) == "Receipt.pdf", f"arrived as {got}")
    qpdf_check(got)
    facts = page_facts(pdfinfo(got, "-f", "1", "-l", "1"))
    check(list(facts) == [1] and facts[1][0].startswith("842 x 561.3"), f"one page, 842 points on its long side: {facts}")
    check("Pages:           1" in pdfinfo(got), "one page")
    sharing.press(s, "Receipt")
    boxes = wait_viewer(s, "Receipt")
    check(len(boxes) == 1, f"one page in the viewer: {boxes}")


def send_by_email(args, home, started, env):
    # Fay sends a document to Gus's address; Gus accepts the offer and gets the very same bytes.
    two = sharing.Two(args, home, started, env)
    try:
        a, b = two.a, two.b
        # Side by side, so each window takes its own drops.
        signed_in(args, two.a_home, a, FAY, "Fay", (160, 0, 820, 960))
        signed_in(args, two.b_home, b, GUS, "Gus", (990, 0, 600, 960))
        pdf = make_pdf(home.path("Contract.pdf"), THREE_PAGES)
        added_by_drop(args, home, a, pdf, "Contract")
        sharing.press(a, t("en", "menu", "Contract"))
        sharing.press(a, "Send by e-mail")
        a.type("E-mail address", GUS)
        a.click("Send")
        account.shows(a, "Invitation sent", timeout=30)
        open_files(b)
        sharing.press(b, "Accept: Contract", timeout=40)
        account.shows(b, "Added to Instant Files", timeout=30)
        tile(b, "Contract")
        shot(args, b, "files-received-en")
        got = drag_out_to_target(args, two.b_home, b, "Contract")
        check(sha256(got) == sha256(pdf), "Gus's bytes hash to the sent document's name")
    except Exception:
        shot(args, two.a, "files-send_by_email-failed-a")
        shot(args, two.b, "files-send_by_email-failed-b")
        raise
    finally:
        two.close()


def notes_search_trash(args, home, s):
    # A note on a document, found by search; the document trashed and restored.
    signed_in(args, home, s)
    pdf = make_pdf(home.path("Insurance.pdf"), THREE_PAGES[:1])
    added_by_drop(args, home, s, pdf, "Insurance")
    sharing.press(s, t("en", "menu", "Insurance"))
    sharing.press(s, "Notes")
    s.type("Write a note about this document", "Renew before the end of March")
    s.click("Add the note")
    account.shows(s, "Renew before the end of March")
    journey.in_dialog(s, "Notes: Insurance", "Close").click()
    journey.gone(s, "Notes: Insurance", role="dialog")
    s.click("Search documents")
    s.type("Search titles and notes", "march")
    account.shows(s, "In a note")
    check("end of March" in s.text(), "the note's words around the match are shown")
    shot(args, s, "files-search-en")
    s.click("Clear the search")
    s.click("Search documents")
    sharing.press(s, t("en", "menu", "Insurance"))
    sharing.press(s, "Delete")
    journey.alert_button(s, "Delete").click()
    s.find("Restore: Insurance", timeout=10)
    check(not s.has("Insurance", role="button"), "the trashed card left the list")
    check("30 days left" in s.text(), "the trash says how long it keeps the document")
    s.click("Restore: Insurance")
    tile(s, "Insurance")
    check(not s.has("Restore: Insurance"), "nothing left in the trash")


def second_device(args, home, started, env):
    # A card added on one computer shows up on the same user's second computer; its bytes stay where they were added.
    two = sharing.Two(args, home, started, env)
    try:
        a, b = two.a, two.b
        signed_in(args, two.a_home, a, FAY, "Fay", (160, 0, 820, 960))
        pdf = make_pdf(home.path("Payslip.pdf"), THREE_PAGES[:1])
        added_by_drop(args, home, a, pdf, "Payslip")
        # The same account on the second computer.
        account.wait_page(b)
        account.dismiss_intro(b)
        account.send_link(b, FAY)
        account.shows(b, f"We sent a sign-in link to {FAY}")
        account.link_sign_in(args, two.b_home, FAY)
        account.shows(b, "Synced", timeout=30)
        # The name travels with the account: the first-start question comes filled in.
        b.find("Your name", timeout=20)
        b.click("Let’s start")
        journey.gone(b, journey.NAME_DIALOG, role="dialog")
        calm(b)
        b._call("POST", "/window/rect", {"x": 990, "y": 0, "width": 600, "height": 960})
        open_files(b)
        tile(b, "Payslip", timeout=40)
        check(b.has("Not on this device"), "the card is marked as not on this device")
        # The whole screen: both computers side by side.
        screenshot(args, "files-second-device-en")
    except Exception:
        screenshot(args, "files-second_device-failed")
        raise
    finally:
        two.close()


def hebrew_screens(args, home, s):
    # Instant Files and the viewer, right to left.
    signed_in(args, home, s)
    journey_language(s)
    pdf = make_pdf(home.path("חוזה.pdf"), THREE_PAGES)
    added_by_drop(args, home, s, pdf, "חוזה", lang="he")
    check(s.execute("return document.documentElement.dir") == "rtl", "the page is right to left")
    shot(args, s, "files-instant-he")
    sharing.press(s, t("he", "menu", "חוזה"))
    time.sleep(0.5)
    shot(args, s, "files-menu-he")
    s.keys(ESCAPE)
    time.sleep(0.4)
    sharing.press(s, "חוזה")
    wait_viewer(s, "חוזה", lang="he")
    shot(args, s, "files-viewer-he")


def journey_language(s):
    """Settings: Hebrew chosen and saved by clicks, then back to the start."""
    s.click("Settings", role="button", timeout=20)
    s.click("עברית", role="button", timeout=20)
    journey.save_settings(s)
    s.wait_for("return document.documentElement.dir === 'rtl'")
    calm(s, "he", 2.0)


SCENARIOS = {
    "drop_open_zoom": (drop_open_zoom, EN),
    "page_editor": (page_editor, EN),
    "drag_card_out": (drag_card_out, EN),
    "add_jpeg": (add_jpeg, EN),
    "hebrew_screens": (hebrew_screens, EN),
    "send_by_email": (send_by_email, EN),
    "second_device": (second_device, EN),
    "notes_search_trash": (notes_search_trash, EN),
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(SCENARIOS))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    ap.add_argument("--drop-source", required=True)
    ap.add_argument("--drop-target", required=True)
    args = ap.parse_args()
    run, env = SCENARIOS[args.scenario]
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update(env)

    def body(started):
        home.back_end = journey.start_back_end(home, args.tallora)
        try:
            if run in (send_by_email, second_device):
                run(args, home, started, env)
                return
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            s = started[-1].session()
            try:
                run(args, home, s)
            except Exception:
                screenshot(args, "files-" + args.scenario + "-failed")
                raise
            finally:
                s.close()
        finally:
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
