"""What most journeys need before they reach a screen: a back end of their
own (tallora-server on a free port, in the test's home) that the page is
pointed at through the test settings, and a way past the account gate by
clicks, as a user gets in."""
import json
import os
import subprocess
import time
import urllib.parse
import urllib.request

from webdriver import ELEMENT, ESCAPE, Element, Session, WebDriverError
import fixtures

START_AS_GUEST = "Start as guest"
WELCOME = "Welcome"
NAME_DIALOG = "What should we call you?"
CLOSE = "Close"
EMAIL_FIELD = "Your e-mail address"

# The names start_as_guest clicks: guest start, introduction, name dialog and its close.
GATE_NAMES = {
    "en": (START_AS_GUEST, WELCOME, NAME_DIALOG, CLOSE),
    "he": ("התחלה כאורח", "ברוכים הבאים", "איך לקרוא לך?", "סגירה"),
}


def server_binary(tallora):
    """tallora-server of the same build as `tallora` (build/src/shell/tallora -> build/server/tallora-server)."""
    given = os.environ.get("TALLORA_SERVER_BIN")
    if given:
        return given
    build = os.path.dirname(os.path.dirname(os.path.dirname(os.path.realpath(tallora))))
    return os.path.join(build, "server", "tallora-server")


class BackEnd:
    """The real back end on loopback, with the test outbox open."""

    def __init__(self, binary, data, port=0, site_host=None):
        self.binary = binary
        self.data = data
        os.makedirs(data, exist_ok=True)
        self.log = open(data + ".log", "ab")
        if site_host is None:
            with open(fixtures.BUILT_IN_SETTINGS) as f:
                site_host = json.load(f)["webHosts"][0]
        # Links are made under the web site the page sends them to.
        self.proc = subprocess.Popen([binary, "--data", data, "--port", str(port), "--dev-outbox", "--site-host", site_host],
                                     stdout=subprocess.PIPE, stderr=self.log, stdin=subprocess.DEVNULL)
        line = self.proc.stdout.readline().decode().strip()
        if not line.isdigit():
            raise RuntimeError(f"tallora-server did not start: {line!r}")
        self.port = int(line)
        self.url = f"http://127.0.0.1:{self.port}"

    def advance_clock(self, ms):
        """Moves the back end's clock on (test outbox only), so links and marks expire without waiting."""
        req = urllib.request.Request(f"{self.url}/v1/dev/clock?advanceMs={int(ms)}", method="POST", data=b"")
        with urllib.request.urlopen(req, timeout=10) as r:
            return json.loads(r.read())["nowMs"]

    def outbox(self, to):
        with urllib.request.urlopen(f"{self.url}/v1/dev/outbox?to={urllib.parse.quote(to)}", timeout=10) as r:
            return json.loads(r.read())["messages"]

    def last_link(self, to, timeout=10):
        end = time.time() + timeout
        while time.time() < end:
            messages = self.outbox(to)
            if messages:
                return messages[0]["link"]
            time.sleep(0.1)
        raise RuntimeError(f"no mail to {to}")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        self.proc.stdout.close()
        self.log.close()


def use_back_end(home, back_end):
    """Points the program started from `home` at `back_end` (its content policy and the page's server)."""
    path = home.env.get("TALLORA_TEST_SETTINGS") or fixtures.BUILT_IN_SETTINGS
    with open(path) as f:
        settings = json.load(f)
    for key in ("api", "database", "functions", "containers"):
        settings["policyHosts"][key] = back_end.url
    settings["policyHosts"]["databaseSockets"] = f"ws://127.0.0.1:{back_end.port}"
    settings["cloudServer"] = {"host": "127.0.0.1", "port": back_end.port}
    out = home.path("test-settings.json")
    with open(out, "w") as f:
        json.dump(settings, f)
    home.env["TALLORA_TEST_SETTINGS"] = out
    return out


def start_back_end(home, tallora, name="server"):
    """A fresh back end for this test, with the program pointed at it. Stop it when done."""
    back_end = BackEnd(server_binary(tallora), home.path(name))
    use_back_end(home, back_end)
    return back_end


def gone(s, name, timeout=20, role=None):
    end = time.time() + timeout
    while s.has(name, role=role):
        if time.time() > end:
            raise WebDriverError(f"{name!r} is still on screen")
        time.sleep(0.1)


def in_dialog(s, dialog, name, timeout=5):
    """The control named `name` inside the dialog named `dialog` (waits for it)."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const [dialog, name] = arguments;
          const box = [...document.querySelectorAll('[role=dialog]')].find((d) => d.getAttribute('aria-label') === dialog);
          return box ? [...box.querySelectorAll('[aria-label]')].find((e) => e.getAttribute('aria-label') === name) || null : null;
        """, dialog, name)
        if el:
            return Element(s, el[ELEMENT])
        if time.time() >= end:
            raise WebDriverError(f"no {name!r} in the dialog {dialog!r}")
        time.sleep(0.1)


def alert_button(s, name, timeout=10):
    """The button named `name` in the alert on top (the in-page alert service's popup)."""
    end = time.time() + timeout
    while True:
        el = s.execute("""
          const [name] = arguments;
          const boxes = [...document.querySelectorAll('[role=alert],[role=alertdialog]')];
          const box = boxes[boxes.length - 1];
          if (!box) return null;
          const label = (e) => (e.getAttribute('aria-label') || e.innerText || '').trim();
          // The alert's buttons carry their text; the innermost element with it takes the click.
          const hits = [...box.querySelectorAll('*')].filter((e) => label(e) === name);
          return hits[hits.length - 1] || null;
        """, name)
        if el:
            return Element(s, el[ELEMENT])
        if time.time() >= end:
            raise WebDriverError(f"no {name!r} in the alert")
        time.sleep(0.1)


def close_name_dialog(s, timeout=5, lang=None):
    """The first-run name dialog, closed without a name (it does not ask again for three days)."""
    _, _, dialog, close = GATE_NAMES[lang or page_lang(s)]
    try:
        button = in_dialog(s, dialog, close, timeout=timeout)
    except WebDriverError:
        return False
    button.click()
    gone(s, dialog, role="dialog")
    return True


# A new account without bookkeeping is offered it once, a few seconds after start; an account
# signed in by e-mail is also shown the chooser of its documents' cloud folder (once a day).
BOOKKEEPING_OFFER = {"en": ("Set up bookkeeping?", "Later"), "he": ("להקים הנהלת חשבונות?", "אחר כך")}
FOLDER_CHOOSER = {"en": ("Where to keep your documents", "Close"), "he": ("איפה לשמור את המסמכים", "סגירה")}


def decline_first_offers(s, lang=None, chooser=False, timeout=8):
    """Answers the first-start offers as they come: the cloud-folder chooser (when `chooser`) is
    closed, the bookkeeping offer gets "Later". Returns which came."""
    lang = lang or page_lang(s)
    offer, later = BOOKKEEPING_OFFER[lang]
    folder, close = FOLDER_CHOOSER[lang]
    need = {"bookkeeping"} | ({"chooser"} if chooser else set())
    came = set()
    end = time.time() + timeout
    while need and time.time() < end:
        if "chooser" in need and s.has(folder, role="dialog"):
            in_dialog(s, folder, close).click()
            gone(s, folder, role="dialog")
            need.discard("chooser")
            came.add("chooser")
        elif "bookkeeping" in need and s.has(offer, role="alert") and not s.has(folder, role="dialog"):
            alert_button(s, later).click()
            gone(s, offer, role="alert")
            need.discard("bookkeeping")
            came.add("bookkeeping")
        else:
            time.sleep(0.1)
    return came


# The lowest point of the side menu's own space that no control covers.
SIDE_SPACE = """
  const col = [...document.querySelectorAll('[role=navigation]')].find((e) => e.getAttribute('aria-label') === arguments[0] && e.getClientRects().length);
  if (!col) return null;
  const area = col.querySelector('[data-drop-tab]') || col;
  const r = area.getBoundingClientRect();
  const x = r.left + r.width / 2;
  for (let y = Math.min(r.bottom, innerHeight) - 8; y > r.top; y -= 12) {
    const hit = document.elementFromPoint(x, y);
    if (hit && area.contains(hit) && !hit.closest('[role=button],button,a,input,textarea,[role=dialog],[role=list]')) return [x, y];
  }
  return null;"""


def press_side_space(s, name):
    """Presses empty space of the side menu (named after its tab), which closes the pane."""
    point = s.wait_for(SIDE_SPACE.replace("arguments[0]", json.dumps(name)))
    s.press_at(*point)


def open_tab(s, name, timeout=30):
    """Presses a header tab and waits until its screen is drawn (its side menu carries the tab's
    name): a press before that lands on the screen being left."""
    s.click(name, role="button", timeout=timeout)
    s.find(name, role="navigation", timeout=timeout)


def save_settings(s, name="Save", timeout=20):
    """Presses the settings' Save until it is gone (saved): a press while its bar is still moving in
    can land beside it."""
    end = time.time() + timeout
    while True:
        try:
            s.click(name, role="button", timeout=5)
        except WebDriverError:
            if not s.has(name, role="button"):
                return
            if time.time() > end:
                raise
        settle = time.time() + 3
        while time.time() < settle and s.has(name, role="button"):
            time.sleep(0.1)
        if not s.has(name, role="button"):
            return
        if time.time() > end:
            raise WebDriverError("the settings were not saved")


def settled(s, el, timeout=10, step=0.3):
    """The element once it stopped moving (a list above it still growing, a ticked task sliding out,
    a screen laid out again right to left): a user presses what stands still."""
    end = time.time() + timeout
    last = None
    while time.time() < end:
        r = el.rect()
        if r == last:
            break
        last = r
        time.sleep(step)
    return el


def click_past_offers(s, name, tries=3, **kw):
    """Clicks `name`; when a first-start offer came up over it, answers the offers and clicks again."""
    for attempt in range(tries):
        try:
            return s.click(name, **kw)
        except WebDriverError as e:
            if "intercepted" not in str(e) or attempt == tries - 1:
                raise
            decline_first_offers(s, chooser=True, timeout=3)


def answer_interruption(s):
    """Answers, at once, a first-start question that is up over the screen (the cloud-folder
    chooser, the bookkeeping offer, the name question). Says whether one was there."""
    if getattr(s, "_answering", False):
        return False
    s._answering = True
    try:
        for lang in ("en", "he"):
            folder, close = FOLDER_CHOOSER[lang]
            offer, later = BOOKKEEPING_OFFER[lang]
            _, _, name_dialog, name_close = GATE_NAMES[lang]
            if s.has(folder, role="dialog"):
                in_dialog(s, folder, close).click()
                gone(s, folder, role="dialog")
                return True
            if s.has(offer, role="alert"):
                alert_button(s, later).click()
                gone(s, offer, role="alert")
                return True
            if s.has(name_dialog, role="dialog"):
                in_dialog(s, name_dialog, name_close).click()
                gone(s, name_dialog, role="dialog")
                return True
        return False
    finally:
        s._answering = False


Session.answer_interruption = staticmethod(answer_interruption)


def decline_bookkeeping(s, lang=None):
    """After a first sign-in by e-mail: both offers."""
    return decline_first_offers(s, lang=lang, chooser=True)


INBOX_INTRO = {"en": "Instant Memo: write first, sort later", "he": "קודם כותבים, אחר כך מסדרים"}


def close_inbox_intro(s, timeout=4, lang=None):
    """The introduction that opening the inbox shows (until the user turns it off), closed by its
    cross. Returns whether it was there."""
    lang = lang or page_lang(s)
    title = INBOX_INTRO[lang]
    try:
        button = in_dialog(s, title, {"en": "Close", "he": "סגירה"}[lang], timeout=timeout)
    except WebDriverError:
        return False
    button.click()
    gone(s, title, role="dialog")
    return True


def page_lang(s):
    """The interface language as the page declares it ("he" or "en")."""
    return "he" if s.execute("return document.documentElement.lang") == "he" else "en"


def start_as_guest(s, lang=None):
    """From the gate into the program as a guest, by clicks: Escape closes the welcome introduction,
    "Start as guest", then the name dialog's Close. Waits until the gate is gone. `lang`: "en" or "he"
    (by default the page's own)."""
    lang = lang or page_lang(s)
    guest, welcome, _, _ = GATE_NAMES[lang]
    s.find(guest, timeout=30)
    if s.has(welcome, role="dialog"):
        s.keys(ESCAPE)
        gone(s, welcome, role="dialog")
    s.click(guest)
    gone(s, guest)
    close_name_dialog(s, lang=lang)
    decline_first_offers(s, lang=lang)


def main(scenarios, back_end=lambda name: True):
    """The command line of a file of journeys: `<file> <scenario> --tallora <path> [--artifacts <dir>]`.
    `scenarios` maps a name to (run, env); run(args, home, driver) gets a home folder with `env`
    and, where `back_end(name)` says so, a back end of its own."""
    import argparse
    from checks import run_scenario
    from webdriver import Driver, Home

    ap = argparse.ArgumentParser()
    ap.add_argument("scenario", choices=sorted(scenarios))
    ap.add_argument("--tallora", required=True)
    ap.add_argument("--artifacts")
    args = ap.parse_args()
    run, env = scenarios[args.scenario]
    home = Home()
    home.env.pop("LC_ALL", None)
    home.env.pop("LC_MESSAGES", None)
    home.env.update(env)

    def body(started):
        server = start_back_end(home, args.tallora) if back_end(args.scenario) else None
        try:
            started.append(Driver(args.tallora, home, home.path("driver.log")))
            run(args, home, started[-1])
        finally:
            if server:
                server.stop()

    return run_scenario(args.scenario, home, body)
