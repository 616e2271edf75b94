"""A small WebDriver client (W3C protocol over HTTP, standard library only)
and the harness that starts WebKitWebDriver with the real program in a
private home folder."""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

import fixtures


class WebDriverError(Exception):
    pass


def instance_running(sock):
    """Whether a program still answers on its single-instance socket (a killed one leaves the file)."""
    if not os.path.exists(sock):
        return False
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as c:
        try:
            c.connect(sock)
        except OSError:
            return False
    return True


# A session starts in seconds; one that has not come by then never will. The wait and the one
# retry after it must both fit in a journey's time limit (180 s for the shortest).
SESSION_WAIT_S = 45
SESSION_RETRY_S = 75


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Home:
    """HOME and the XDG folders in one temporary folder."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="tallora-e2e-")
        self.env = dict(os.environ)
        for name, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                          ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "run")):
            path = os.path.join(self.root, sub)
            os.makedirs(path, mode=0o700)
            self.env[name] = path
        # Software rendering under Xvfb is slow with the DMA-BUF renderer.
        self.env["WEBKIT_DISABLE_DMABUF_RENDERER"] = "1"
        self.env["NO_AT_BRIDGE"] = "1"
        self.env.pop("WAYLAND_DISPLAY", None)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def window_state_file(self):
        return os.path.join(self.env["XDG_CONFIG_HOME"], "com.pellwick.tallora.desktop", ".window-state.json")

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class Session:
    # Set by journey.py: answers a first-start question that covers a click; says whether one was there.
    answer_interruption = None

    def __init__(self, base, session_id, runtime_dir=None):
        self.base = base
        self.id = session_id
        self.runtime_dir = runtime_dir

    def _call(self, method, path, body=None, timeout=60):
        return call(self.base, method, f"/session/{self.id}{path}", body, timeout)

    def execute(self, script, *args):
        return self._call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def execute_async(self, script, *args, timeout=30):
        return self._call("POST", "/execute/async", {"script": script, "args": list(args)}, timeout)

    def url(self):
        return self._call("GET", "/url")

    def title(self):
        return self._call("GET", "/title")

    def window_rect(self):
        return self._call("GET", "/window/rect")

    def set_window_rect(self, width, height):
        self._call("POST", "/window/rect", {"width": width, "height": height})
        time.sleep(0.3)
        return self.window_rect()

    def wait_for(self, script, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            value = self.execute(script)
            if value:
                return value
            time.sleep(0.1)
        raise WebDriverError(f"timed out waiting for: {script}")

    # --- acting as a user: controls are found by their accessible name ---

    def find(self, name, timeout=10, role=None, exact=True):
        """The first visible element whose accessible name is `name` (waits for it)."""
        end = time.time() + timeout
        while True:
            el = self._look(name, role, exact, False)
            if el:
                return Element(self, el[ELEMENT])
            if time.time() >= end:
                raise WebDriverError(f"no visible element named {name!r}" + (f" with role {role}" if role else ""))
            time.sleep(0.1)

    def _look(self, name, role, exact, all):
        # An element the screen drops while it is being handed back is looked up again.
        for attempt in range(4):
            try:
                return self.execute(FIND_BY_NAME, name, role, exact, all)
            except WebDriverError as e:
                if "stale element" not in str(e) or attempt == 3:
                    raise
                time.sleep(0.1)

    def find_all(self, name, role=None, exact=True):
        return [Element(self, e[ELEMENT]) for e in self._look(name, role, exact, True) or []]

    def has(self, name, role=None, exact=True):
        return bool(self._look(name, role, exact, False))

    def _retry_stale(self, act):
        # A screen that draws again between finding a control and pressing it
        # leaves a stale reference: find it again, as a user's next look would.
        for attempt in range(4):
            try:
                return act()
            except WebDriverError as e:
                if "stale element" not in str(e) or attempt == 3:
                    raise
                time.sleep(0.2)

    def click(self, name, **kw):
        def act():
            el = self.find(name, **kw)
            el.click()
            return el
        return self._retry_stale(act)

    def type(self, name, text, **kw):
        def act():
            el = self.find(name, **kw)
            el.click()
            el.send_keys(text)
            return el
        return self._retry_stale(act)

    def keys(self, *keys):
        """Presses keys in order; a tuple is a chord (e.g. (CONTROL, "z"))."""
        actions = []
        for k in keys:
            chord = list(k) if isinstance(k, tuple) else [k]
            for c in chord:
                actions.append({"type": "keyDown", "value": c})
            for c in reversed(chord):
                actions.append({"type": "keyUp", "value": c})
        self._call("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})
        self._call("DELETE", "/actions")

    def press_at(self, x, y):
        """A mouse press and release at a point of the viewport."""
        self._call("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse",
                   "parameters": {"pointerType": "mouse"}, "actions": [
                       {"type": "pointerMove", "duration": 0, "origin": "viewport", "x": int(x), "y": int(y)},
                       {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 60},
                       {"type": "pointerUp", "button": 0}]}]})
        self._call("DELETE", "/actions")

    def wheel(self, x, y, dy):
        """Turns the mouse wheel over a point of the viewport (positive `dy` scrolls down)."""
        self._call("POST", "/actions", {"actions": [{"type": "wheel", "id": "wheel", "actions": [
            {"type": "scroll", "x": int(x), "y": int(y), "deltaX": 0, "deltaY": int(dy), "duration": 0}]}]})
        self._call("DELETE", "/actions")

    def drag(self, source, target, steps=8, dx=0, dy=0):
        """A real pointer drag from the middle of `source` to the middle of `target` (elements)."""
        a, b = source.rect(), target.rect()
        x0, y0 = int(a["x"] + a["width"] / 2), int(a["y"] + a["height"] / 2)
        x1, y1 = int(b["x"] + b["width"] / 2) + dx, int(b["y"] + b["height"] / 2) + dy
        moves = [{"type": "pointerMove", "duration": 30, "origin": "viewport",
                  "x": int(x0 + (x1 - x0) * i / steps), "y": int(y0 + (y1 - y0) * i / steps)}
                 for i in range(1, steps + 1)]
        self._call("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse",
                   "parameters": {"pointerType": "mouse"}, "actions": [
                       {"type": "pointerMove", "duration": 0, "origin": "viewport", "x": x0, "y": y0},
                       {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 150},
                       *moves, {"type": "pause", "duration": 100}, {"type": "pointerUp", "button": 0}]}]})
        self._call("DELETE", "/actions")

    def text(self):
        """The page's visible text."""
        return self.execute("return document.body.innerText")

    def close(self):
        try:
            call(self.base, "DELETE", f"/session/{self.id}", None, 30)
        except (WebDriverError, OSError):
            pass
        # The program ends after its window closes; a start before that would hand over
        # to it as a second launch and never open a window of its own.
        if self.runtime_dir:
            sock = os.path.join(self.runtime_dir, "com.pellwick.tallora.desktop.sock")
            end = time.time() + 20
            while instance_running(sock) and time.time() < end:
                time.sleep(0.1)


ELEMENT = "element-6066-11e4-a52e-4f735466cecf"

# Keys of the W3C protocol.
ENTER, ESCAPE, TAB, BACKSPACE, DELETE = "\ue007", "\ue00c", "\ue004", "\ue003", "\ue017"
SHIFT, CONTROL, ALT = "\ue008", "\ue009", "\ue00a"
LEFT, UP, RIGHT, DOWN = "\ue012", "\ue013", "\ue014", "\ue015"

# Accessible name as a screen reader computes it, in the forms our controls use:
# aria-label, aria-labelledby, an input's placeholder, else the text inside.
FIND_BY_NAME = r"""
const [name, role, exact, all] = arguments;
function label(el) {
  const a = el.getAttribute('aria-label');
  if (a) return a.trim();
  const by = el.getAttribute('aria-labelledby');
  if (by) return by.split(/\s+/).map((id) => document.getElementById(id)?.innerText || '').join(' ').trim();
  if (el.placeholder) return el.placeholder.trim();
  return (el.innerText || '').trim();
}
function visible(el) {
  const r = el.getBoundingClientRect();
  if (r.width === 0 || r.height === 0) return false;
  for (let e = el; e; e = e.parentElement) {
    const st = getComputedStyle(e);
    if (st.visibility === 'hidden' || st.display === 'none' || Number(st.opacity) === 0) return false;
  }
  return true;
}
const sel = '[aria-label],[aria-labelledby],[role],button,a,input,textarea,select';
const hits = [];
for (const el of document.querySelectorAll(sel)) {
  if (role && (el.getAttribute('role') || el.tagName.toLowerCase()) !== role) continue;
  const l = label(el);
  if (!(exact ? l === name : l.includes(name))) continue;
  if (!visible(el)) continue;
  hits.push(el);
  if (!all) break;
}
return all ? hits : hits[0] || null;
"""


class Element:
    def __init__(self, session, element_id):
        self.session = session
        self.id = element_id

    def _call(self, method, path, body=None):
        return self.session._call(method, f"/element/{self.id}{path}", body)

    def click(self):
        # A user scrolls a control into view before pressing it; the press then lands on it.
        for attempt in range(3):
            self.session.execute("arguments[0].scrollIntoView({block: 'center', inline: 'nearest'})", {ELEMENT: self.id})
            try:
                self._call("POST", "/click", {})
                return self
            except WebDriverError as e:
                # A question the program puts to a new user (set by the journeys' helpers) may come
                # up over the control just then: a user answers it and presses again.
                answer = self.session.answer_interruption
                if "intercepted" not in str(e) or attempt == 2 or not answer or not answer(self.session):
                    raise

    def send_keys(self, text):
        self._call("POST", "/value", {"text": text})
        return self

    def clear(self):
        self._call("POST", "/clear", {})
        return self

    def rect(self):
        return self._call("GET", "/rect")

    def text(self):
        return self._call("GET", "/text")

    def attr(self, name):
        return self._call("GET", f"/attribute/{name}")

    def prop(self, name):
        return self._call("GET", f"/property/{name}")


def call(base, method, path, body=None, timeout=60):
    data = None if body is None else json.dumps(body).encode()
    req = urllib.request.Request(base + path, data=data, method=method,
                                 headers={"content-type": "application/json"})
    try:
        with urllib.request.urlopen(req, timeout=timeout) as r:
            payload = json.loads(r.read() or b"null")
    except urllib.error.HTTPError as e:
        raise WebDriverError(e.read().decode(errors="replace")) from None
    return payload.get("value") if isinstance(payload, dict) else payload


class Driver:
    """WebKitWebDriver started for one test; each session starts the program."""

    def __init__(self, tallora, home, log_path):
        self.tallora = tallora
        self.home = home
        self.log = open(log_path, "ab")
        self._start()

    def _start(self):
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}"
        self.proc = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"], env=self.home.env,
                                     stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        end = time.time() + 15
        while time.time() < end:
            try:
                call(self.base, "GET", "/status", timeout=2)
                return
            except (OSError, WebDriverError):
                time.sleep(0.1)
        raise WebDriverError("WebKitWebDriver did not start")

    def _restart(self):
        """Ends the driver and the program it started, then starts a new driver."""
        for pid in fixtures.tallora_pids(self.home, self.tallora):
            try:
                os.kill(pid, 9)
            except OSError:
                pass
        self.proc.kill()
        self.proc.wait()
        self._start()

    def session(self, args=()):
        caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {
            "binary": self.tallora, "args": ["--automation", *args]}}}}
        try:
            value = call(self.base, "POST", "/session", caps, timeout=SESSION_WAIT_S)
        except (TimeoutError, ConnectionError):
            # The driver draws the program's inspector port itself; another test on the machine can take
            # it before the program binds it, and then the session never comes. Start over once.
            self._restart()
            value = call(self.base, "POST", "/session", caps, timeout=SESSION_RETRY_S)
        return Session(self.base, value["sessionId"], self.home.env.get("XDG_RUNTIME_DIR"))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
