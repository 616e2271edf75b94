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


class WebDriverError(Exception):
    pass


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
    def __init__(self, base, session_id):
        self.base = base
        self.id = session_id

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

    def close(self):
        try:
            call(self.base, "DELETE", f"/session/{self.id}", None, 30)
        except (WebDriverError, OSError):
            pass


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
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}"
        self.log = open(log_path, "ab")
        self.proc = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"], env=home.env,
                                     stdout=self.log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        end = time.time() + 15
        while time.time() < end:
            try:
                call(self.base, "GET", "/status", timeout=2)
                return
            except (OSError, WebDriverError):
                time.sleep(0.1)
        raise WebDriverError("WebKitWebDriver did not start")

    def session(self, args=()):
        caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {
            "binary": self.tallora, "args": ["--automation", *args]}}}}
        value = call(self.base, "POST", "/session", caps, timeout=60)
        return Session(self.base, value["sessionId"])

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
