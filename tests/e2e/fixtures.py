"""Fixtures for the end-to-end scenarios: signed interface bundles (minisign),
a local HTTPS server with a throw-away CA (openssl), a settings file for the
test build and a look at the program's processes. Nothing leaves 127.0.0.1."""
import base64
import http.server
import io
import json
import os
import ssl
import subprocess
import tarfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BUILT_IN_SETTINGS = os.path.join(HERE, "..", "..", "config", "settings.json")
IDENTIFIER = "com.pellwick.tallora.desktop"


def run(cmd, cwd=None):
    subprocess.run(cmd, cwd=cwd, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE, timeout=60)


class BundleKey:
    """A minisign key pair without a password."""

    def __init__(self, folder):
        os.makedirs(folder, exist_ok=True)
        self.pub = os.path.join(folder, "bundle.pub")
        self.sec = os.path.join(folder, "bundle.key")
        run(["minisign", "-G", "-W", "-f", "-p", self.pub, "-s", self.sec])
        self.folder = folder

    def pubkey_text(self):
        with open(self.pub, "rb") as f:
            return base64.b64encode(f.read()).decode()

    def signature_text(self, data):
        """Base64 of the signature file, the form the release description and update.bin carry."""
        msg = os.path.join(self.folder, "msg.bin")
        with open(msg, "wb") as f:
            f.write(data)
        run(["minisign", "-S", "-s", self.sec, "-m", msg, "-x", msg + ".minisig", "-t", "e2e bundle"])
        with open(msg + ".minisig", "rb") as f:
            return base64.b64encode(f.read()).decode()


# The page of a test bundle: it says which bundle it is and, when told to,
# reports its start as the real page does.
BUNDLE_INDEX = ('<!doctype html><html><head><meta charset="utf-8"><title>Tallora</title></head>'
                '<body><div id="bundle">bundle {number}</div><script src="/bundle.js"></script></body></html>')
BUNDLE_JS_CONFIRM = """
window.addEventListener('load', () => {
  window.__TALLORA__.invoke('ota_ready', {}).then(() => { document.body.dataset.confirmed = 'yes'; });
});
"""
BUNDLE_JS_SILENT = "document.body && (document.body.dataset.silent = 'yes');\n"


def make_bundle(number, confirm=True, version="1.7.3", built_in_files=("/favicon.ico",)):
    """A gzipped tar of a small interface; files it lists but leaves out come from the built-in ones."""
    files = {
        "index.html": BUNDLE_INDEX.format(number=number).encode(),
        "bundle.js": (BUNDLE_JS_CONFIRM if confirm else BUNDLE_JS_SILENT).encode(),
        "desktop-build.json": json.dumps({"version": version, "update": str(number),
                                          "files": ["/index.html", "/bundle.js", *built_in_files]}).encode(),
    }
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w:gz") as tar:
        for name, data in files.items():
            info = tarfile.TarInfo("./" + name)
            info.size = len(data)
            info.mtime = int(time.time())
            tar.addfile(info, io.BytesIO(data))
    return out.getvalue()


def quick_update_folder(home):
    return os.path.join(home.env["XDG_DATA_HOME"], IDENTIFIER, "quick-update")


def place_bundle(home, key, bundle):
    folder = quick_update_folder(home)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "update.bin"), "wb") as f:
        f.write(key.signature_text(bundle).encode() + b"\n" + bundle)


def read_state(home):
    try:
        with open(os.path.join(quick_update_folder(home), "state.json"), "rb") as f:
            return f.read().decode()
    except FileNotFoundError:
        return None


class HttpsServer:
    """Serves routes from a dict on 127.0.0.1 over TLS; logs path and Accept of each request."""

    def __init__(self, folder):
        os.makedirs(folder, exist_ok=True)
        self.folder = folder
        self.routes = {}
        self.log = []
        ext = os.path.join(folder, "ext.cnf")
        with open(ext, "w") as f:
            f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                    "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n")
        ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
        run(["openssl", "req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
             "-subj", "/CN=Tallora Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign"], cwd=folder)
        run(["openssl", "req", *ec, "-keyout", "srv.key", "-out", "srv.csr", "-subj", "/CN=127.0.0.1"], cwd=folder)
        run(["openssl", "x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
             "-out", "srv.pem", "-days", "2", "-extfile", "ext.cnf"], cwd=folder)
        self.ca_file = os.path.join(folder, "ca.pem")
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                server.log.append({"path": self.path, "accept": self.headers.get("Accept", "")})
                status, body = server.routes.get(self.path, (404, b""))
                self.send_response(status)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(os.path.join(folder, "srv.pem"), os.path.join(folder, "srv.key"))
        self.httpd.socket = ctx.wrap_socket(self.httpd.socket, server_side=True)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return f"https://127.0.0.1:{self.port}{path}"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def write_test_settings(home, key, server=None):
    """The built-in settings with the test bundle key and, given a server, its addresses and CA."""
    with open(BUILT_IN_SETTINGS) as f:
        settings = json.load(f)
    settings["bundlePubkey"] = key.pubkey_text()
    if server:
        settings["releaseEndpoint"] = server.url("/windows/latest.json")
        settings["otaBaseUrl"] = server.url("/windows/ota")
        settings["tlsCaFile"] = server.ca_file
    path = home.path("test-settings.json")
    with open(path, "w") as f:
        json.dump(settings, f)
    home.env["TALLORA_TEST_SETTINGS"] = path
    return path


def tallora_pids(home, exe):
    """Processes of this program started in this test's home."""
    want = os.path.realpath(exe)
    marker = ("HOME=" + home.env["HOME"]).encode()
    pids = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            if os.path.realpath(f"/proc/{name}/exe") != want:
                continue
            with open(f"/proc/{name}/environ", "rb") as f:
                if marker in f.read().split(b"\0"):
                    pids.append(int(name))
        except OSError:
            continue
    return pids


def wait_gone(home, exe, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        if not tallora_pids(home, exe):
            return True
        time.sleep(0.1)
    return False


def close_like_user(title="Tallora"):
    """Asks the top-level windows named `title` to close, as a window manager's close button does
    (a WM_DELETE_WINDOW client message), through libX11 and ctypes."""
    import ctypes
    import re
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True, timeout=20).stdout
    ids = [int(m.group(1), 16) for m in re.finditer(r"^\s*(0x[0-9a-f]+) \"" + re.escape(title) + r"\": \(",
                                                      tree, re.M)]
    if not ids:
        return 0
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(ClientMessage)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        raise OSError("cannot open the display")
    protocols = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    delete = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    for wid in ids:
        ev = ClientMessage()
        ev.type = 33  # ClientMessage
        ev.window = wid
        ev.message_type = protocols
        ev.format = 32
        ev.data[0] = delete
        ev.data[1] = 0  # CurrentTime
        x11.XSendEvent(dpy, wid, 0, 0, ctypes.byref(ev))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)
    return len(ids)
