"""End-to-end journeys of the settings screen, the help pages and the tips in the real program under
Xvfb, driven through WebKitWebDriver. Usage: settings_e2e.py <scenario> --tallora <path> [--artifacts <dir>]"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import BACKSPACE, CONTROL, ELEMENT, Driver, Element, Home, WebDriverError  # noqa: E402
from checks import check, run_scenario, screenshot  # noqa: E402
import journey  # noqa: E402

CLOCK_START = "2031-03-04T09:30"

HEADING_SHOWN = """
  return [...document.querySelectorAll('[role=heading]')].some((h) => h.innerText.trim() === arguments[0]
    && h.getBoundingClientRect().width > 0) || null;"""

PAGE_DIR = "return document.documentElement.getAttribute('dir')"

# The drawn size of the first visible heading with this text.
HEADING_FONT = """
  const h = [...document.querySelectorAll('[role=heading]')].find((e) => e.innerText.trim() === arguments[0]
    && e.getBoundingClientRect().width > 0);
  return h ? parseFloat(getComputedStyle(h).fontSize) : null;"""


# The folding header of the settings section with this name.
SECTION_HEAD = """
  const r = [...document.querySelectorAll('[role=region]')].find((e) => e.getAttribute('aria-label') === arguments[0]);
  return r ? r.querySelector('[role=button][aria-expanded]') : null;"""


def section_head(s, name, timeout=10):
    end = time.time() + timeout
    while True:
        el = s.execute(SECTION_HEAD, name)
        if el:
            return Element(s, el[ELEMENT])
        if time.time() > end:
            raise WebDriverError(f"no section {name!r}")
        time.sleep(0.1)


def shot(args, name):
    time.sleep(0.5)
    screenshot(args, name)


def wait_page(s):
    s.wait_for("return document.readyState === 'complete' && !!document.documentElement.getAttribute('dir')"
               " && document.getElementById('root').childElementCount > 0", timeout=40)


def enter(s):
    wait_page(s)
    if s.has(journey.START_AS_GUEST):
        journey.start_as_guest(s)


def heading(s, name, timeout=15):
    end = time.time() + timeout
    while not s.execute(HEADING_SHOWN, name):
        if time.time() > end:
            raise WebDriverError(f"no heading {name!r} on screen: {s.text()[:300]!r}")
        time.sleep(0.1)


def open_settings(s, gear="Settings", title="Settings"):
    """The header's gear, as a user opens the settings."""
    s.click(gear, role="button", timeout=20)
    heading(s, title)


def save(s, label):
    s.click(label, role="button")


def language(args, home, driver):
    """Hebrew turns the page right to left, Arabic too, Japanese survives a restart, then back to English."""
    s = driver.session()
    try:
        enter(s)
        open_settings(s)
        check(s.execute(PAGE_DIR) == "ltr", "the page starts left to right")
        s.type("Name", "Dana")
        shot(args, "settings-en")
        s.click("עברית", role="button")
        save(s, "Save")
        heading(s, "הגדרות")
        check(s.execute(PAGE_DIR) == "rtl", "Hebrew draws right to left")
        check(s.has("שפה"), "the language section in Hebrew")
        s.find("זכר", role="button")
        shot(args, "settings-he")
        s.click("العربية", role="button")
        save(s, "שמירה")
        heading(s, "الإعدادات")
        check(s.execute(PAGE_DIR) == "rtl", "Arabic draws right to left")
        shot(args, "settings-ar")
        s.click("日本語", role="button")
        save(s, "حفظ")
        heading(s, "設定")
        check(s.execute(PAGE_DIR) == "ltr", "Japanese draws left to right")
        check(not s.has("男性", role="button"), "no gender forms in Japanese")
        shot(args, "settings-ja")
    finally:
        s.close()
    s = driver.session()
    try:
        wait_page(s)
        open_settings(s, gear="設定", title="設定")
        check(s.find("日本語", role="button").attr("aria-pressed") == "true", "Japanese is kept after a restart")
        check(s.find("名前").prop("value") == "Dana", "the name is kept after a restart")
        s.click("English", role="button")
        save(s, "保存")
        heading(s, "Settings")
        check(s.execute(PAGE_DIR) == "ltr", "English draws left to right")
        shot(args, "settings-en-back")
    finally:
        s.close()


def text_size(args, home, driver):
    """A larger text size reloads the page with larger text, and stays after a restart."""
    s = driver.session()
    try:
        enter(s)
        open_settings(s)
        before = s.execute(HEADING_FONT, "Text size")
        s.type("Name", "Dana")
        s.click("Blue, gradient", role="button")
        shot(args, "settings-colours")
        save(s, "Save")
        s.find("Saved", role="toolbar")
        check(s.find("Blue, gradient", role="button").attr("aria-pressed") == "true", "the app colour is saved")
        s.click("Large", role="button")
        save(s, "Save")
        time.sleep(2)
        wait_page(s)
        if not s.execute(HEADING_SHOWN, "Text size"):
            open_settings(s)
        end = time.time() + 20
        after = None
        while time.time() < end:
            try:
                after = s.execute(HEADING_FONT, "Text size")
            except WebDriverError:
                after = None
            if after and before and after > before:
                break
            time.sleep(0.2)
        check(after and before and after > before, f"the text grew after the reload ({before} -> {after})")
        check(s.find("Large", role="button").attr("aria-pressed") == "true", "Large is the chosen size")
        kept = s.find("Blue, gradient", role="button").attr("aria-pressed")
        check(kept == "true", f"the colour saved just before the reload is kept ({kept})")
        shot(args, "settings-large-text")
    finally:
        s.close()
    s = driver.session()
    try:
        wait_page(s)
        open_settings(s)
        check(s.execute(HEADING_FONT, "Text size") == after, "the size is kept after a restart")
    finally:
        s.close()


# In the order the guide lists them.
HELP_TITLES = ["Getting started", "Your account", "The home screen", "Instant Memo", "Lists", "Ready-made lists",
               "Folders", "Business", "Sharing", "Tasks", "Order", "Contacts", "Money", "Search", "Trash",
               "Starting over", "Daily reminder", "Task reminders", "Recurring reminders", "Make it yours"]

IN_DIALOG_TEXT = """
  const box = [...document.querySelectorAll('[role=dialog]')].find((d) => d.getAttribute('aria-label') === arguments[0]);
  return box ? box.innerText : null;"""


def fresh(act, tries=5):
    """Runs a step again when a redraw replaced the element between finding and acting on it."""
    for attempt in range(tries):
        try:
            return act()
        except WebDriverError as e:
            if "stale" not in str(e) or attempt == tries - 1:
                raise
            time.sleep(0.2)


def tap_in_dialog(s, dialog, name, tries=5):
    """Clicks a control of a dialog; a redraw between finding and clicking makes it look again."""
    for attempt in range(tries):
        try:
            journey.in_dialog(s, dialog, name).click()
            return
        except WebDriverError as e:
            if "stale" not in str(e) or attempt == tries - 1:
                raise
            time.sleep(0.2)


# The tip's three pictures (and the tile's copy of the first) loaded and drawn.
TIP_PICTURES_DRAWN = """
  const imgs = [...document.querySelectorAll('[role=dialog] img')].filter((i) => i.src.includes('/tips168/'));
  return imgs.length >= 3 && imgs.every((i) => i.complete && i.naturalWidth > 0) || null;"""


def tips(args, home, driver):
    """The header's More menu opens the tips; previous from the first tip shows tip 15, next wraps back."""
    s = driver.session()
    try:
        enter(s)
        s.click("More", role="button", timeout=20)
        s.click("Show tips")
        s.find("Tips", role="dialog")
        text = s.execute(IN_DIALOG_TEXT, "Tips")
        check("1 / 15" in text and "Instant Memo" in text, f"the first tip opens: {text[:200]!r}")
        s.wait_for(TIP_PICTURES_DRAWN, timeout=10)
        shot(args, "tips-first")
        tap_in_dialog(s, "Tips", "Previous")
        time.sleep(0.3)
        text = s.execute(IN_DIALOG_TEXT, "Tips")
        check("15 / 15" in text and "Zoom" in text, f"previous from the first shows tip 15: {text[:200]!r}")
        shot(args, "tips-fifteen")
        tap_in_dialog(s, "Tips", "Next")
        time.sleep(0.3)
        check("1 / 15" in s.execute(IN_DIALOG_TEXT, "Tips"), "next from tip 15 wraps to the first")
        tap_in_dialog(s, "Tips", "Close")
        journey.gone(s, "Tips", role="dialog")
    finally:
        s.close()


def back_to_guide(s, tries=3):
    """The page's close button; a press that lands while the page is still settling is made again."""
    for attempt in range(tries):
        fresh(lambda: s.click("Close", role="button"))
        try:
            heading(s, "Help", timeout=5)
            return
        except WebDriverError:
            if attempt == tries - 1:
                raise


def guide(args, home, driver):
    """From the settings' Help link, the guide opens every topic; the last has no next button."""
    s = driver.session()
    try:
        enter(s)
        open_settings(s)
        s.click("Help", role="link")
        heading(s, "Help")
        shot(args, "guide-en")
        for i, title in enumerate(HELP_TITLES):
            fresh(lambda: s.click(title, role="link"))
            heading(s, title)
            if i == 0:
                shot(args, "help-page-en")
            if i + 1 < len(HELP_TITLES):
                s.find(f"Next: {HELP_TITLES[i + 1]}", role="button")
            else:
                check(not s.execute("return [...document.querySelectorAll('[role=button]')].some("
                                    "(b) => (b.getAttribute('aria-label') || '').startsWith('Next: '))"),
                      "no next button on the last topic")
            back_to_guide(s)
        s.click(HELP_TITLES[0], role="link")
        s.click(f"Next: {HELP_TITLES[1]}", role="button")
        heading(s, HELP_TITLES[1])
    finally:
        s.close()


def leave_unsaved(args, home, driver):
    """Closing with unsaved changes asks first; leaving keeps the working copy for the next visit, and saving
    with a blank name is refused."""
    s = driver.session()
    try:
        enter(s)
        open_settings(s)
        fresh(lambda: s.type("Name", "Noa"))
        fresh(lambda: section_head(s, "Drawers").click())
        fresh(lambda: s.click("Close", role="button"))
        fresh(lambda: journey.alert_button(s, "Leave").click())
        journey.gone(s, "Unsaved changes", role="toolbar")
        open_settings(s)
        check(s.find("Name").prop("value") == "Noa", "the unsaved name comes back")
        check(section_head(s, "Drawers").attr("aria-expanded") == "true", "the section opened before leaving is open again")
        s.find("Unsaved changes", role="toolbar")
        fresh(lambda: s.find("Name").click())
        s.keys((CONTROL, "a"), BACKSPACE)
        fresh(lambda: s.click("Sounds on", role="switch"))
        fresh(lambda: s.click("Save", role="button"))
        fresh(lambda: journey.alert_button(s, "OK").click())
        s.find("Unsaved changes", role="toolbar")
        fresh(lambda: s.type("Name", "Noa"))
        fresh(lambda: s.click("Save", role="button"))
        journey.gone(s, "Unsaved changes", role="toolbar")
        fresh(lambda: s.click("Close", role="button"))
        check(not s.has("Leave without saving?"), "a saved screen closes without asking")
    finally:
        s.close()


def hebrew_help(args, home, driver):
    """The guide, a help page and the tips drawn right to left in Hebrew."""
    s = driver.session()
    try:
        enter(s)
        open_settings(s)
        fresh(lambda: s.type("Name", "Dana"))
        fresh(lambda: s.click("עברית", role="button"))
        fresh(lambda: s.click("Save", role="button"))
        heading(s, "הגדרות")
        fresh(lambda: s.click("עזרה", role="link"))
        heading(s, "עזרה")
        shot(args, "guide-he")
        fresh(lambda: s.click("תחילת העבודה", role="link"))
        heading(s, "תחילת העבודה")
        s.find("הבא: החשבון שלך", role="button")
        shot(args, "help-page-he")
        fresh(lambda: s.click("עוד", role="button"))
        fresh(lambda: s.click("הצגת טיפים"))
        s.find("טיפים", role="dialog")
        tap_in_dialog(s, "טיפים", "הקודם")
        time.sleep(0.3)
        text = s.execute(IN_DIALOG_TEXT, "טיפים")
        check("15 / 15" in text and "זום" in text, f"previous from the first shows tip 15: {text[:200]!r}")
        shot(args, "tips-he")
    finally:
        s.close()


def more_rows(args, home, driver):
    """Scroll mode, default reminder offsets and colour grouping are saved together and survive a restart;
    resetting the colours puts the app colour back; no dictation button where the web view cannot hear."""
    s = driver.session()
    try:
        enter(s)
        open_settings(s)
        fresh(lambda: s.type("Name", "Dana"))
        check(s.find("Scroll the whole page on a phone", role="switch").attr("aria-checked") == "true", "phone scrolling starts on")
        check(s.find("Keep the screen upright", role="switch").attr("aria-disabled") == "true", "no orientation lock on a computer")
        fresh(lambda: s.click("Scroll the whole page on a phone", role="switch"))
        fresh(lambda: s.click("A month before", role="button"))
        fresh(lambda: s.click("A week before", role="button"))
        fresh(lambda: s.click("Group favourites by colour", role="switch"))
        shot(args, "settings-more-en")
        fresh(lambda: s.click("Save", role="button"))
        journey.gone(s, "Unsaved changes", role="toolbar")
        shot(args, "settings-more-saved")
    finally:
        s.close()
    s = driver.session()
    try:
        wait_page(s)
        open_settings(s)
        check(s.find("Scroll the whole page on a phone", role="switch").attr("aria-checked") == "false", "phone scrolling off after a restart")
        check(s.find("Group favourites by colour", role="switch").attr("aria-checked") == "true", "colour grouping kept")
        check(s.find("A month before", role="button").attr("aria-pressed") == "true", "a month before is a default now")
        check(s.find("A week before", role="button").attr("aria-pressed") == "false", "a week before no longer is")
        fresh(lambda: s.click("Restore the default reminder times", role="button"))
        fresh(lambda: journey.alert_button(s, "Restore").click())
        check(s.find("A week before", role="button").attr("aria-pressed") == "true", "restoring brings a week before back")
        fresh(lambda: s.click("Reset all colours", role="button"))
        fresh(lambda: journey.alert_button(s, "Reset").click())
        s.wait_for("return document.body.innerText.includes('The colours were reset') || null", timeout=5)
        check(s.find("Yellow, gradient", role="button").attr("aria-pressed") == "true", "the app colour is the default again")
        fresh(lambda: s.click("Save", role="button"))
        journey.gone(s, "Unsaved changes", role="toolbar")
        fresh(lambda: s.click("Close", role="button"))
        for el in s.find_all("Instant"):
            try:
                el.click()
                break
            except WebDriverError:
                continue
        journey.close_inbox_intro(s)
        s.find("Save with a reminder", role="button", timeout=15)
        shot(args, "inbox-no-dictation")
        check(not s.has("Dictate", role="button"), "no dictation button without speech recognition")
    finally:
        s.close()


def profile(args, home, driver):
    """The profile row of the settings opens the profile; its answers are kept on leaving, on coming back and
    after a restart; the screen reads right to left in Hebrew."""
    s = driver.session()
    try:
        enter(s)
        open_settings(s)
        fresh(lambda: s.click("Personal and business profile", role="button"))
        heading(s, "Profile")
        check(s.find("Save: Age", role="button").attr("aria-disabled") == "true", "nothing to save before typing")
        fresh(lambda: s.type("Age", "41", role="input"))
        fresh(lambda: s.click("Save: Age", role="button"))
        s.wait_for("return document.body.innerText.includes('Saved') || null", timeout=5)
        fresh(lambda: s.type("Mobile phone", "050-1234567", role="input"))
        fresh(lambda: s.click("Save: Mobile phone", role="button"))
        fresh(lambda: s.type("E-mail addresses", "dana@example.com", role="input"))
        fresh(lambda: s.click("Add: E-mail addresses", role="button"))
        fresh(lambda: s.type("E-mail addresses", "studio@example.com", role="input"))
        fresh(lambda: s.click("Add: E-mail addresses", role="button"))
        s.find("studio@example.com", role="listitem")
        check(s.find("E-mail addresses", role="input").prop("value") == "", "the entry is cleared after adding")
        fresh(lambda: s.type("E-mail addresses", "dana@example.com", role="input"))
        check(s.find("Add: E-mail addresses", role="button").attr("aria-disabled") == "true", "an address already listed is not added twice")
        fresh(lambda: s.click("Delete: studio@example.com", role="button"))
        journey.gone(s, "studio@example.com", role="listitem")
        check(s.execute("return document.body.innerText.includes('No bookkeeping core yet.')"), "no bookkeeping core yet")
        shot(args, "profile-en")
        fresh(lambda: s.click("Close", role="button"))
        heading(s, "Settings")
        fresh(lambda: s.click("Personal and business profile", role="button"))
        heading(s, "Profile")
        check(s.find("Age", role="input").prop("value") == "41", "the age is kept on coming back")
    finally:
        s.close()
    s = driver.session()
    try:
        wait_page(s)
        open_settings(s)
        fresh(lambda: s.click("Personal and business profile", role="button"))
        heading(s, "Profile")
        check(s.find("Age", role="input").prop("value") == "41", "the age is kept after a restart")
        check(s.find("Mobile phone", role="input").prop("value") == "050-1234567", "the phone is kept after a restart")
        s.find("dana@example.com", role="listitem")
        check(not s.has("studio@example.com", role="listitem"), "the deleted address stays deleted")
        fresh(lambda: s.click("Close", role="button"))
        heading(s, "Settings")
        fresh(lambda: s.type("Name", "Dana"))
        fresh(lambda: s.click("עברית", role="button"))
        fresh(lambda: s.click("Save", role="button"))
        heading(s, "הגדרות")
        fresh(lambda: s.click("פרופיל אישי ועסקי", role="button"))
        heading(s, "פרופיל")
        check(s.execute(PAGE_DIR) == "rtl", "the profile reads right to left in Hebrew")
        check(s.find("גיל", role="input").prop("value") == "41", "the age in Hebrew")
        shot(args, "profile-he")
    finally:
        s.close()


def ready(args, home, driver):
    """The ready-made areas of the settings: a ready list into a new folder, a client card into that list,
    a new drawer that shows on the Drawers tab; what was added is there after a restart."""
    s = driver.session()
    try:
        enter(s)
        open_settings(s)
        s.find("Ready lists", role="region")
        check(section_head(s, "Ready lists").attr("aria-expanded") == "false", "the ready lists start folded")
        check(not s.has("Add: Clients", role="button"), "a folded area shows none of its rows")
        fresh(lambda: section_head(s, "Ready lists").click())
        check(section_head(s, "Ready lists").attr("aria-expanded") == "true", "its header opens the area")
        fresh(lambda: s.click("Add: Clients", role="button"))
        fresh(lambda: s.click("New empty folder", role="button"))
        fresh(lambda: s.type("Short name", "Studio"))
        s.keys("\ue007")
        s.wait_for("return [...document.querySelectorAll('[role=region]')].some((r) => r.getAttribute('aria-label') === 'Ready lists'"
                   " && r.innerText.includes('Saved')) || null", timeout=10)
        check(not s.has("Add: Clients", role="button"), "the added list type shows its done mark")
        shot(args, "settings-ready-en")
        fresh(lambda: section_head(s, "Smart cards").click())
        fresh(lambda: s.click("Add: New client card", role="button"))
        fresh(lambda: s.click("Clients", role="button"))
        fresh(lambda: s.type("Client name", "Noa Levi"))
        fresh(lambda: s.click("Save", role="button"))
        s.wait_for("return [...document.querySelectorAll('[role=region]')].some((r) => r.getAttribute('aria-label') === 'Smart cards'"
                   " && r.innerText.includes('Saved')) || null", timeout=10)
        fresh(lambda: section_head(s, "Drawers").click())
        fresh(lambda: s.click("New drawer", role="button"))
        fresh(lambda: s.type("Short name", "Archive Box"))
        s.keys("\ue007")
        s.wait_for("return document.body.innerText.includes('Archive Box') && !document.querySelector('[role=region][aria-label=\"Ready lists\"]') || null",
                   timeout=10)
        shot(args, "settings-ready-drawers")
    finally:
        s.close()
    s = driver.session()
    try:
        wait_page(s)
        open_settings(s)
        fresh(lambda: section_head(s, "Ready lists").click())
        s.find("1 in use", timeout=10)
        fresh(lambda: s.type("Name", "Dana"))
        fresh(lambda: s.click("עברית", role="button"))
        fresh(lambda: s.click("Save", role="button"))
        heading(s, "הגדרות")
        if section_head(s, "רשימות מוכנות").attr("aria-expanded") != "true":
            fresh(lambda: section_head(s, "רשימות מוכנות").click())
        region = s.find("רשימות מוכנות", role="region")
        s.execute("arguments[0].scrollIntoView({block: 'start'})", {ELEMENT: region.id})
        shot(args, "settings-ready-he")
        fresh(lambda: s.click("חיפוש", role="button"))
        fresh(lambda: s.type("חיפוש רשימות, כרטיסים, משימות…", "Noa"))
        s.find("Noa Levi", role="listitem", timeout=10)
    finally:
        s.close()


# The named section's top near the top of the window, its page scrolled down to it.
SCROLLED_TO = """
  const r = [...document.querySelectorAll('[role=region]')].find((e) => e.getAttribute('aria-label') === arguments[0]);
  if (!r) return null;
  let up = r.parentElement;
  while (up && up.scrollTop === 0) up = up.parentElement;
  const top = r.getBoundingClientRect().top;
  return (up && top >= 0 && top < window.innerHeight / 3) || null;"""


def open_named(args, home, driver):
    """The calendar's period sheet opens the settings at the reminders: the section is open and scrolled to;
    a folded ready area opens from its header and folds again."""
    s = driver.session()
    try:
        enter(s)
        fresh(lambda: s.click("Calendar", role="button", timeout=20))
        heading(s, "Calendar")
        fresh(lambda: s.click("About this period"))
        s.find("The whole month", role="dialog")
        fresh(lambda: journey.in_dialog(s, "The whole month", "Open settings").click())
        heading(s, "Settings")
        check(section_head(s, "Reminders").attr("aria-expanded") == "true", "the reminders are open")
        s.wait_for(SCROLLED_TO.replace("arguments[0]", repr("Reminders")), timeout=10)
        check(s.has("Task reminders", role="switch"), "the reminder rows are shown")
        shot(args, "settings-open-reminders-en")
        check(section_head(s, "Smart cards").attr("aria-expanded") == "false", "the smart cards stay folded")
        fresh(lambda: section_head(s, "Smart cards").click())
        s.find("Add: New client card", role="button")
        fresh(lambda: section_head(s, "Smart cards").click())
        s.wait_for("return !document.querySelector('[aria-label=\"Add: New client card\"]') || null", timeout=10)
    finally:
        s.close()


# The information button of a settings section (in its header) or of a row (beside the control named).
SECTION_INFO = """
  const r = [...document.querySelectorAll('[role=region]')].find((e) => e.getAttribute('aria-label') === arguments[0]);
  return r ? r.querySelector('[aria-label="' + arguments[1] + '"]') : null;"""
ROW_INFO = """
  const c = [...document.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === arguments[0]
    && e.getBoundingClientRect().width > 0);
  return c && c.parentElement ? c.parentElement.querySelector('[aria-label="' + arguments[1] + '"]') : null;"""


def info_button(s, script, name, more, timeout=10):
    end = time.time() + timeout
    while True:
        el = s.execute(script, name, more)
        if el:
            return Element(s, el[ELEMENT])
        if time.time() > end:
            raise WebDriverError(f"no information button at {name!r}")
        time.sleep(0.1)


def page_says(s, text):
    return bool(s.execute("return document.body.innerText.includes(arguments[0]) || null", text))


def read_info(s, script, name, more, body):
    """Presses the information button at `name` and waits for its popup with `body`; leaves it open."""
    fresh(lambda: info_button(s, script, name, more).click())
    s.find(name, role="dialog")
    end = time.time() + 10
    while not page_says(s, body):
        if time.time() > end:
            raise WebDriverError(f"the information {body!r} is not shown")
        time.sleep(0.1)


def close_info(s, name, close="Close"):
    """The popup's own close cross (Escape would also reach the settings pane behind it)."""
    fresh(lambda: journey.in_dialog(s, name, close).click())
    journey.gone(s, name, role="dialog")


def information(args, home, driver):
    """The hints of the settings sit behind information buttons: a section's in its header (pressing it
    neither opens nor folds the section), a row's beside its control; in English, Hebrew and Arabic."""
    s = driver.session()
    try:
        enter(s)
        open_settings(s)
        fresh(lambda: s.type("Name", "Dana"))
        more = "More information"
        display_hint = "How lists scroll and how the screen turns."
        check(not page_says(s, display_hint), "the section's hint is not printed under its header")
        expanded = section_head(s, "Display").attr("aria-expanded")
        read_info(s, SECTION_INFO, "Display", more, display_hint)
        shot(args, "settings-info-en")
        close_info(s, "Display")
        shot(args, "settings-info-buttons-en")
        check(section_head(s, "Display").attr("aria-expanded") == expanded, "the information button leaves the section as it was")
        # A folded section offers its information too.
        check(section_head(s, "Ready lists").attr("aria-expanded") == "false", "the ready lists start folded")
        read_info(s, SECTION_INFO, "Ready lists", more, "Lists made for one purpose.")
        close_info(s, "Ready lists")
        check(section_head(s, "Ready lists").attr("aria-expanded") == "false", "still folded after its information")
        # A row's information sits beside its switch and does not flip it.
        reminder = "Daily reminder of important tasks"
        reminder_hint = "Once a day, at the time below, a notice lists the tasks marked important."
        check(not page_says(s, reminder_hint), "the row's hint is not printed")
        before = s.find(reminder, role="switch").attr("aria-checked")
        read_info(s, ROW_INFO, reminder, more, reminder_hint)
        close_info(s, reminder)
        check(s.find(reminder, role="switch").attr("aria-checked") == before, "the row's switch is not flipped")
        s.click("עברית", role="button")
        save(s, "Save")
        heading(s, "הגדרות")
        read_info(s, SECTION_INFO, "תצוגה", "מידע נוסף", "איך הרשימות נגללות ואיך המסך מסתובב.")
        shot(args, "settings-info-he")
        close_info(s, "תצוגה", "סגירה")
        shot(args, "settings-info-buttons-he")
        scroll = "גלילת הדף כולו בטלפון"
        read_info(s, ROW_INFO, scroll, "מידע נוסף", "כבוי: רק הרשימה נגללת והכותרת נשארת במקומה.")
        shot(args, "settings-info-he-row")
        close_info(s, scroll, "סגירה")
        s.click("العربية", role="button")
        save(s, "שמירה")
        heading(s, "الإعدادات")
        read_info(s, SECTION_INFO, "العرض", "مزيد من المعلومات", "كيف تُمرَّر القوائم وكيف تدور الشاشة.")
        shot(args, "settings-info-ar")
        close_info(s, "العرض", "إغلاق")
    finally:
        s.close()


SCENARIOS = {
    "information": information,
    "open_named": open_named,
    "ready": ready,
    "profile": profile,
    "hebrew_help": hebrew_help,
    "leave_unsaved": leave_unsaved,
    "language": language,
    "text_size": text_size,
    "tips": tips,
    "guide": guide,
    "more_rows": more_rows,
}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(SCENARIOS))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    run = SCENARIOS[args.scenario]
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update({"LANGUAGE": "en", "LANG": "en_US.UTF-8", "TALLORA_TEST_CLOCK": CLOCK_START})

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
