"""End-to-end journeys of the Instant Files tools in the real program under Xvfb:
the scanner cell and its listing, the switch between the instant places, picking
several documents with a mouse rectangle and its bar, documents on a smart card,
the recent bookkeeping documents with the check-the-document entry, and the page
strip that scrolls while a dragged page rests at its edge.
Usage: files_tools_e2e.py <scenario> --tallora <path> --drop-source <path> --drop-target <path> [--artifacts <dir>]"""
import argparse
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ESCAPE, Driver, Home  # noqa: E402
from checks import Failed, check, run_scenario, screenshot  # noqa: E402
import journey  # noqa: E402
import files_e2e as F  # noqa: E402
import acct_e2e as A  # noqa: E402
import sharing_e2e as sharing  # noqa: E402
import tasks_e2e as T  # noqa: E402
import tasks2_e2e as T2  # noqa: E402
from pointer import act, to, DOWN, UP, middle  # noqa: E402

EN = F.EN

WORDS = {
    "en": {"scanner": "Scanner", "scan": "Scan", "scan_hint": "Scanning is done in the phone app.", "no_scans": "No scanned documents yet.",
           "to_memo": "Go to Instant Memo", "to_files": "Go to Instant Files", "to_field": "Go to Instant Folder",
           "selected": "{} documents selected", "bar_delete": "Delete the selected", "clear": "Clear the selection",
           "doc_menu": "Document menu", "delete": "Delete", "cancel": "Cancel", "got_it": "Got it", "docs": "Documents"},
    "he": {"scanner": "סורק", "scan": "סריקה", "scan_hint": "הסריקה נעשית באפליקציה בטלפון.", "no_scans": "עדיין אין מסמכים סרוקים.",
           "to_memo": "מעבר ל־Instant Memo", "to_files": "מעבר ל־Instant Files", "to_field": "מעבר לתיקייה המיידית",
           "selected": "נבחרו {} מסמכים", "bar_delete": "מחיקת הנבחרים", "clear": "ביטול הבחירה",
           "doc_menu": "תפריט המסמך", "delete": "מחיקה", "cancel": "ביטול", "got_it": "הבנתי", "docs": "מסמכים"},
}


def w(lang, key, *a):
    return WORDS[lang][key].format(*a)


def settle_popup(s):
    # A popup fades in; the picture is taken once it is drawn in full.
    s.wait_for("return [...document.querySelectorAll('[role=alert],[role=alertdialog]')].every((b) => { for (let e = b; e; e = e.parentElement) if (Number(getComputedStyle(e).opacity) < 1) return false; return true; })", timeout=10)


def advance(s, ms):
    s.execute("window.__tlClock.advance(arguments[0])", ms)


def scanner_listing(args, home, s, lang="en"):
    # The quick bar's scanner cell opens the listing of scans; its scan button explains that scanning is the phone's.
    if lang == "he":
        # Settings keep a language only with a name: signed in with one.
        F.signed_in(args, home, s)
        F.journey_language(s)
    else:
        journey.start_as_guest(s)
    sharing.press(s, w(lang, "scanner"))
    s.find(w(lang, "scanner"), role="heading", timeout=20)
    F.calm(s, lang, 0.5)
    check(w(lang, "no_scans") in s.text(), "the listing says there are no scans yet")
    screenshot(args, f"files-scanner-{lang}")
    s.click(w(lang, "scan"))
    journey.alert_button(s, w(lang, "got_it"))
    check(w(lang, "scan_hint") in s.text(), "the scan button says scanning is done on the phone")
    settle_popup(s)
    screenshot(args, f"files-scanner-hint-{lang}")
    journey.alert_button(s, w(lang, "got_it")).click()


def lasso_bar(args, home, s, lang="en"):
    # Three documents picked by a mouse rectangle drawn from empty space; the bar deletes them together.
    F.signed_in(args, home, s)
    if lang == "he":
        F.journey_language(s)
    names = ["Lease", "Permit", "Receipt 4"]
    paths = [F.make_pdf(home.path(n + ".pdf"), [(300, 400, n)]) for n in names]
    F.open_files(s, lang)
    F.drop_files(args, home, s, paths, F.drop_zone(s, lang))
    tiles = [F.tile(s, n) for n in names]
    F.calm(s, lang, 1.0)
    # The switch to the other instant places, without the one on screen.
    check(s.has(w(lang, "to_memo")) and s.has(w(lang, "to_field")) and not s.has(w(lang, "to_files")), "the instant switch leaves out Instant Files")
    check(not s.has("Recent bookkeeping documents"), "no bookkeeping button without a bookkeeping core")
    rects = [t.rect() for t in tiles]
    left = min(r["x"] for r in rects)
    top = min(r["y"] for r in rects)
    bottom = max(r["y"] + r["height"] for r in rects)
    x0 = left + 40
    # From the empty space under the last tile, up across all three.
    act(s, to(x0, bottom + 22, 0), DOWN, to(x0 + 10, bottom + 10), to(x0 + 40, (top + bottom) / 2), to(x0 + 60, top + 8), {"type": "pause", "duration": 120}, UP)
    s._call("DELETE", "/actions")
    bar = s.find(w(lang, "selected", 3), role="toolbar", timeout=10)
    check(bar, "the bar counts three documents")
    check(s.execute("return document.querySelectorAll('[data-file-tile][aria-selected=true]').length") == 3, "three tiles are marked")
    screenshot(args, f"files-lasso-{lang}")
    # A press on empty space clears it; Ctrl-click picks two again.
    s.click(w(lang, "clear"))
    journey.gone(s, w(lang, "selected", 3), role="toolbar")
    if lang == "en":
        for n in names[:2]:
            x, y = middle(F.tile(s, n))
            s._call("POST", "/actions", {"actions": [
                {"type": "key", "id": "kb", "actions": [{"type": "keyDown", "value": "\ue009"}, {"type": "pause", "duration": 0}, {"type": "pause", "duration": 0}, {"type": "keyUp", "value": "\ue009"}]},
                {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [to(x, y, 0), DOWN, UP, {"type": "pause", "duration": 0}]}]})
            s._call("DELETE", "/actions")
        s.find(w(lang, "selected", 2), role="toolbar", timeout=10)
        check(not s.has("Edit the pages"), "a Ctrl-click picks, it does not open the document")
        s.click(w(lang, "bar_delete"))
        journey.alert_button(s, w(lang, "cancel")).click()
        check(s.has(w(lang, "selected", 2), role="toolbar"), "cancelled: still selected")
        s.click(w(lang, "bar_delete"))
        journey.alert_button(s, w(lang, "delete")).click()
        for n in names[:2]:
            s.find(f"Restore: {n}", timeout=10)
        check(not s.has("Lease", role="button") and not s.has("Permit", role="button"), "both left the list for the trash")
        F.tile(s, "Receipt 4")
        check(not s.has(w(lang, "selected", 2), role="toolbar"), "the bar is gone with the selection")


def smart_card_documents(args, home, s, lang="en"):
    # Round the three instant places by their switch; a document dropped on a client card's screen
    # is kept on the card, not among the unplaced ones.
    c = T2.WORDS[lang]
    F.signed_in(args, home, s)
    if lang == "he":
        F.journey_language(s)
    F.open_files(s, lang)
    sharing.press(s, w(lang, "to_field"))
    s.find(w(lang, "to_files"), timeout=20)
    check(s.has(w(lang, "to_memo")) and not s.has(w(lang, "to_field")), "the Instant Folder's switch leaves itself out")
    sharing.press(s, w(lang, "to_memo"))
    journey.close_inbox_intro(s, lang=lang)
    s.find(c["box"], timeout=20)
    check(s.has(w(lang, "to_files")) and s.has(w(lang, "to_field")) and not s.has(w(lang, "to_memo")), "Instant Memo's switch leaves itself out")
    T.settle(s)
    T.screen_options(s, c["more"], c["add_card"])
    s.click(c["add_card"])
    T.settle(s, 0.8)
    s.click(c["client"])
    T.settle(s, 0.8)
    s.type(c["client_name"], c["dana"])
    s.click(c["save"])
    T.settle(s)
    s.click(c["dana"])
    zone = s.find(F.t(lang, "drop"), role="region", timeout=20)
    check(s.execute("return !!document.querySelector(arguments[0])", 'input[type=file][aria-label="%s"]' % {"en": "Add documents", "he": "הוספת מסמכים"}[lang]),
          "the card offers to add documents")
    title = {"en": "Offer Dana", "he": "הצעה לדנה"}[lang]
    pdf = F.make_pdf(home.path(title + ".pdf"), F.THREE_PAGES[:2])
    F.drop_files(args, home, s, [pdf], zone)
    F.tile(s, title)
    F.calm(s, lang, 1.0)
    screenshot(args, f"files-smartcard-{lang}")
    sharing.press(s, title)
    boxes = F.wait_viewer(s, title, lang=lang)
    check(len(boxes) == 2, f"the card's document opens with its two pages: {boxes}")
    s.click(F.t(lang, "close"))
    # Instant Files lists only documents without a place.
    journey.press_side_space(s, c["home"])
    T.settle(s, 0.6)
    F.open_files(s, lang)
    time.sleep(0.5)
    check(not s.has(title, role="button"), "the card's document is not among the unplaced documents")


def bookkeeping_documents(args, home, s):
    # A bookkeeping document is listed under the recent bookkeeping documents and checked from its card menu.
    A.sign_in(args, home, s)
    A.set_up_uk_core(s)
    A.add_documents(s, ["gb-invoice.pdf"])
    A.wait_named(s, "All expenses", timeout=30)
    journey.press_side_space(s, "Home")
    T.settle(s, 0.6)
    F.open_files(s)
    s.click("Recent bookkeeping documents")
    A.wait_text(s, "Documents added to bookkeeping in the last 30 days")
    row = s.find("gb-invoice", exact=False, role="button", timeout=60)
    name = row.attr("aria-label")
    screenshot(args, "files-recent-acct-en")
    row.click()
    # The review of that invoice, with the supplier read from it.
    A.wait_text(s, "Check the document – " + name, timeout=20)
    A.wait_text(s, "Harbour Lane Design Ltd", timeout=60)
    screenshot(args, "files-recent-review-en")
    s.keys("\ue00c")
    journey.gone(s, "Check the document – " + name, timeout=10)
    # The same document found by search: its card menu checks the document too.
    s.click("Search documents")
    s.type("Search titles and notes", "gb-invoice")
    title = name.split(": ")[-1] if ": " in name else name
    sharing.press(s, F.t("en", "menu", title))
    sharing.press(s, "Check the document")
    A.wait_text(s, "Check the document – " + title, timeout=20)
    A.wait_text(s, "Harbour Lane Design Ltd", timeout=20)
    screenshot(args, "files-define-doc-en")


STRIP = {
    "en": {"pages": "Edit the pages", "page": "Page {}", "cancel": "Cancel", "discard": "Discard"},
    "he": {"pages": "עריכת העמודים", "page": "עמוד {}", "cancel": "ביטול", "discard": "לבטל שינויים"},
}


def page_strip_scroll(args, home, s, lang="en"):
    # A page dragged to the strip's lower edge and held there: the strip scrolls once 1.5 s have passed on the clock.
    e = STRIP[lang]
    F.signed_in(args, home, s)
    if lang == "he":
        F.journey_language(s)
    pages = [(300, 400, f"Page {n}") for n in range(1, 37)]
    F.added_by_drop(args, home, s, F.make_pdf(home.path("Long.pdf"), pages), "Long", lang=lang)
    sharing.press(s, F.t(lang, "menu", "Long"))
    sharing.press(s, e["pages"])
    s.find(e["page"].format(36), timeout=30)
    s.wait_for("return document.querySelectorAll('[role=dialog] img').length >= 6", timeout=60)
    strip = "const l = [...document.querySelectorAll('[role=list]')].find((e) => e.getAttribute('aria-label') === %s); return l.parentElement.parentElement" % json.dumps(e["pages"])
    box = s.execute(strip + ".getBoundingClientRect().toJSON()")
    check(s.execute(strip + ".scrollHeight") > box["height"] + 200, "the pages do not fit: the strip scrolls")
    keys = lambda: s.execute("return [...document.querySelectorAll('[data-page-key]')].map((e) => e.dataset.pageKey)")
    before = keys()
    x, y = middle(s.find(e["page"].format(1)))
    low = box["y"] + box["height"] - 12
    t0 = time.time()
    act(s, to(x, y, 0), DOWN, to(x + 8, y + 8), to(x + 20, (y + low) / 2, 80), to(x + 24, low, 80))
    # Held at the edge: before 1.5 s have passed on the clock the strip stays (judged only when the
    # machine answered quickly enough for the clock not to have got there by itself).
    facts = s.execute(strip + ".scrollTop")
    if time.time() - t0 < 1.2:
        check(facts == 0, f"no scrolling before the wait: {facts}")
    advance(s, 1600)
    s.wait_for(strip + ".scrollTop > 0", timeout=10)
    moved = s.execute(strip + ".scrollTop")
    screenshot(args, f"files-strip-scroll-{lang}")
    act(s, to(x + 26, low - 2, 30), {"type": "pause", "duration": 80}, UP)
    s._call("DELETE", "/actions")
    A.pause(0.5)
    after = keys()
    check(after[0] != before[0] and sorted(after) == sorted(before), f"page 1 went further down the scrolled strip ({moved} px): {after[:8]}")
    s.click(e["cancel"])
    journey.alert_button(s, e["discard"]).click()


def ghost_left(s, title):
    # The label that follows the pointer is the body's own hidden child while a drag is live.
    return s.execute("return [...document.body.children].some((e) => e.getAttribute('aria-hidden') === 'true' && e.style.position === 'fixed' && e.textContent.includes(arguments[0]))", title)


def doc_drag_into_folder(args, home, s):
    # A document card dragged over a closed folder of the side menu: held there, the folder opens
    # on the clock and the card goes into a list inside it. Escape first cancels one such drag.
    F.signed_in(args, home, s)
    sharing.new_folder_with_list(s, "Receipts", "Taxes")
    title = "Invoice"
    F.added_by_drop(args, home, s, F.make_pdf(home.path(title + ".pdf"), F.THREE_PAGES[:1]), title)
    s.find("Open here: Receipts", timeout=20)
    check(not s.has("Taxes"), "the folder starts closed")
    x, y = middle(F.tile(s, title))
    # The folder's row in the side menu's tree (its card in the folders list above has the same name).
    s.find("Open here: Receipts", timeout=20)
    row = s.execute("const t = [...document.querySelectorAll('[aria-expanded]')].find((e) => e.getAttribute('aria-label') === 'Open here: Receipts');"
                    " return t.previousElementSibling.getBoundingClientRect().toJSON()")
    fx, fy = row["x"] + row["width"] / 2, row["y"] + row["height"] / 2
    # Escape while held over the folder: nothing moves, no label stays, the folder stays closed.
    act(s, to(x, y, 0), DOWN, to(x + 10, y + 10), to((x + fx) / 2, (y + fy) / 2, 80), to(fx, fy, 80))
    s.wait_for("return [...document.body.children].some((e) => e.getAttribute('aria-hidden') === 'true' && e.style.position === 'fixed')", timeout=10)
    s.keys(ESCAPE)
    check(not ghost_left(s, title), "Escape takes the dragged card's label away")
    advance(s, 1500)
    act(s, to(fx + 4, fy + 2, 60), UP)
    s._call("DELETE", "/actions")
    A.pause(0.5)
    check(s.has("Open here: Receipts") and not s.has("Taxes"), "after Escape the held folder did not open")
    check(s.has(title, role="button"), "after Escape the card is still among the unplaced documents")
    # Held over the closed folder until the clock passes the delay, then let go on its list.
    x, y = middle(F.tile(s, title))
    act(s, to(x, y, 0), DOWN, to(x + 10, y + 10), to((x + fx) / 2, (y + fy) / 2, 80), to(fx, fy, 80))
    # The hold starts when the page has taken the move in; on a busy machine that can be after the
    # first step of the clock, so the clock goes on in steps until the folder opens.
    end = time.time() + 20
    while not s.has("Taxes") and time.time() < end:
        advance(s, 800)
        A.pause(0.3)
    s.find("Taxes", timeout=10)
    check(s.has("Close here: Receipts"), "the held folder opened")
    lx, ly = middle(s.find("Taxes"))
    act(s, to(lx, ly - 2, 80), to(lx, ly, 60))
    screenshot(args, "files-drag-into-folder-en")
    act(s, {"type": "pause", "duration": 80}, UP)
    s._call("DELETE", "/actions")
    journey.gone(s, title, role="button", timeout=20)
    check(not ghost_left(s, title), "no label is left after the drop")
    sharing.press(s, "Taxes")
    s.find(title, role="button", timeout=20)
    screenshot(args, "files-drag-in-list-en")


SCENARIOS = {
    "scanner_listing": (scanner_listing, EN),
    "scanner_listing_he": (lambda a, h, s: scanner_listing(a, h, s, "he"), EN),
    "lasso_bar": (lasso_bar, EN),
    "lasso_bar_he": (lambda a, h, s: lasso_bar(a, h, s, "he"), EN),
    "smart_card_documents": (smart_card_documents, EN),
    "smart_card_documents_he": (lambda a, h, s: smart_card_documents(a, h, s, "he"), EN),
    "bookkeeping_documents": (bookkeeping_documents, A.ENV),
    "page_strip_scroll": (page_strip_scroll, {**EN, "TALLORA_TEST_CLOCK": "2026-12-01T10:00"}),
    "page_strip_scroll_he": (lambda a, h, s: page_strip_scroll(a, h, s, "he"), {**EN, "TALLORA_TEST_CLOCK": "2026-12-01T10:00"}),
    "doc_drag_into_folder": (doc_drag_into_folder, {**EN, "TALLORA_TEST_CLOCK": "2026-12-01T10:00"}),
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
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            s = started[-1].session()
            try:
                run(args, home, s)
            except Exception:
                screenshot(args, "files-tools-" + args.scenario + "-failed")
                raise
            finally:
                s.close()
        finally:
            home.back_end.stop()

    return run_scenario(args.scenario, home, body)


if __name__ == "__main__":
    sys.exit(main())
